// The language of the texts that users read: German, in which the code writes every text (as
// the argument of Translate, TranslateUtf8 or ToTranslate, where xgettext finds it), or a
// translation from po/*.po. Which one the environment asks for, the codes of --language and
// lang=, the lookup of a text, the filling in of its placeholders. Code page 1252 or UTF-8.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace graphics {

// The language in use is a setting of the run, held with the others (graphics::TextLanguage in
// picture/DrawState.h); this module keeps none.
enum class Language { German, English };

// What getenv gives: a variable's value, nullptr where it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language that the environment asks for, chosen as glibc chooses the messages' language.
// The locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, "C" where
// none is. Unless it is "C" or "POSIX", a LANGUAGE that is set and not empty decides in its
// place: the first entry of that colon-separated list that names German or English, German
// where none does. A name is English where its language part (before "_", "." or "@") is
// "en"; German, C, POSIX, nothing and a language without a translation give German.
Language LanguageFromEnvironment(const EnvironmentLookup& getenv);

// The first language of ours in a browser's list of languages, as navigator.languages gives
// them, joined by commas ("fr-CA,en-GB,de"): a tag names the language of its part before "-";
// German where none is ours.
Language LanguageFromList(std::string_view list);

// The language of a code as --language and the page's lang= take it: "de" or "en", nothing
// else (no other case, no territory).
std::optional<Language> ParseLanguage(std::string_view code);

// The language's code: "de", "en"; also the name of its PO file.
std::string_view LanguageCode(Language language);

// The text in the language: for German `german` itself, byte for byte; else its translation,
// or `german` itself where the language's PO file has none (as gettext does). `german` and
// the result in code page 1252, as the core holds its texts and the screen draws them.
std::string Translate(Language language, std::string_view german);

// Translate for a text in UTF-8, as the menu, the question dialog and the browser page hold
// theirs; the result in UTF-8 too.
std::string TranslateUtf8(Language language, std::string_view german);

// A German text as it stands, marked for the template: one that a table holds, or that
// is handed on, and is translated where it is shown.
constexpr std::string_view ToTranslate(std::string_view german) { return german; }

// The text with its placeholders filled in as gettext's c-format writes them: %s and %d take
// the next value, %2$s and %2$d the second (a translation may put them in another order), %%
// is a percent sign. A placeholder without a value becomes nothing; any other % stays.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace graphics
