#include "system/Language.h"

#include "system/TranslationTable.h"

#include <cstddef>

namespace graphics {
namespace {

// Every language with its code, the name of its PO file; German has none, its texts are the
// msgids.
struct LanguageName {
  Language language;
  std::string_view code;
};
constexpr LanguageName kLanguages[] = {{Language::German, "de"}, {Language::English, "en"}};

// How a locale name or an entry of LANGUAGE ends its language part ("en_GB.UTF-8@euro"), and
// how a browser's language tag does ("en-GB").
constexpr std::string_view kLocaleParts = "_.@";
constexpr std::string_view kTagParts = "-";

// The language that a name's language part names (the part before any of `ends`), where it is
// one of ours.
std::optional<Language> NamedLanguage(std::string_view name, std::string_view ends) {
  return ParseLanguage(name.substr(0, name.find_first_of(ends)));
}

// The first entry of the list, its entries separated by `separator`, that names a language
// of ours.
std::optional<Language> FirstNamed(std::string_view list, char separator, std::string_view ends) {
  while (!list.empty()) {
    const std::size_t end = list.find(separator);
    if (const auto language = NamedLanguage(list.substr(0, end), ends)) return language;
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return std::nullopt;
}

// A variable's value; empty where it is not set, which glibc takes alike.
std::string_view Variable(const EnvironmentLookup& getenv, const char* name) {
  const char* value = getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

std::string Look(Language language, std::string_view text,
                 std::string_view Translation::*german, std::string_view Translation::*translated) {
  if (language != Language::German) {
    const std::string_view code = LanguageCode(language);
    // A few hundred entries, compared by length first: no cost beside drawing a frame.
    for (const Translation& entry : TranslationTable()) {
      if (entry.language == code && entry.*german == text) return std::string(entry.*translated);
    }
  }
  return std::string(text);
}

}  // namespace

Language LanguageFromEnvironment(const EnvironmentLookup& getenv) {
  std::string_view locale = "C";
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const std::string_view value = Variable(getenv, name); !value.empty()) {
      locale = value;
      break;
    }
  }
  // glibc reads LANGUAGE only beside a locale: in C and POSIX programs speak the code's
  // language. Where it reads LANGUAGE, the locale's language no longer counts: a list
  // without a language of ours gives the untranslated texts.
  const std::string_view list = Variable(getenv, "LANGUAGE");
  if (list.empty() || locale == "C" || locale == "POSIX") {
    return NamedLanguage(locale, kLocaleParts).value_or(Language::German);
  }
  return FirstNamed(list, ':', kLocaleParts).value_or(Language::German);
}

Language LanguageFromList(std::string_view list) {
  return FirstNamed(list, ',', kTagParts).value_or(Language::German);
}

std::optional<Language> ParseLanguage(std::string_view code) {
  for (const LanguageName& name : kLanguages) {
    if (name.code == code) return name.language;
  }
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  for (const LanguageName& name : kLanguages) {
    if (name.language == language) return name.code;
  }
  return {};
}

std::string Translate(Language language, std::string_view german) {
  return Look(language, german, &Translation::german, &Translation::translated);
}

std::string TranslateUtf8(Language language, std::string_view german) {
  return Look(language, german, &Translation::germanUtf8, &Translation::translatedUtf8);
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  const auto value = [&](std::size_t index) {
    return index < values.size() ? values.begin()[index] : std::string_view();
  };
  std::string text;
  std::size_t next = 0;  // the value that the next %s or %d takes
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      text += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    // %s, %d, or a position: %<digits>$s, %<digits>$d.
    std::size_t end = i + 1;
    std::size_t position = 0;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
      position = position * 10 + static_cast<std::size_t>(pattern[end] - '0');
      ++end;
    }
    const bool numbered = end > i + 1 && position > 0 && end < pattern.size() &&
                          pattern[end] == '$';
    if (numbered) ++end;
    if ((end > i + 1 && !numbered) || end == pattern.size() ||
        (pattern[end] != 's' && pattern[end] != 'd')) {
      text += '%';  // no placeholder of ours
      continue;
    }
    text += value(numbered ? position - 1 : next++);
    i = end;
  }
  return text;
}

}  // namespace graphics
