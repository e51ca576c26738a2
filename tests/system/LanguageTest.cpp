// The language of the texts: chosen from the environment as glibc chooses the messages'
// language, named by the codes of --language, and the lookup of texts in the table that the
// build makes from po/*.po, in code page 1252 and in UTF-8; placeholders filled as c-format.
#include "system/Language.h"

#include "system/CodePage1252.h"
#include "system/TranslationTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace graphics {
namespace {

struct EnvironmentCase {
  std::map<std::string, std::string> variables;  // the others are not set
  Language expected;
};

std::string Show(const EnvironmentCase& c) {
  std::string text;
  for (const auto& [name, value] : c.variables) text += name + "=" + value + " ";
  return text.empty() ? "(nothing set)" : text;
}

TEST(LanguageFromEnvironment, ChoosesAsGlibcChoosesTheMessagesLanguage) {
  const EnvironmentCase cases[] = {
      {{{"LANG", "en_US.UTF-8"}}, Language::English},
      {{{"LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, Language::German},
      {{{"LANG", "C"}}, Language::German},
      {{}, Language::German},
      {{{"LANG", "fr_FR.UTF-8"}}, Language::German},
      // In C and POSIX, and with no locale at all, LANGUAGE is not read.
      {{{"LANGUAGE", "en"}, {"LANG", "C"}}, Language::German},
      {{{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}}, Language::German},
      {{{"LANGUAGE", "en"}}, Language::German},
      {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, Language::English},
      // LC_ALL before LC_MESSAGES before LANG; an empty value counts as not set.
      {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, Language::English},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, Language::English},
      // LANGUAGE is a list: its first entry with texts decides, and without one the
      // untranslated texts show, which are German, whatever the locale says.
      {{{"LANGUAGE", "fr:en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
      {{{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}}, Language::German},
      {{{"LANGUAGE", "fr"}, {"LANG", "en_US.UTF-8"}}, Language::German},
      {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, Language::English},
      {{{"LANGUAGE", ":en"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
      // The language part alone counts: without territory, with a modifier; not a longer name.
      {{{"LANG", "en"}}, Language::English},
      {{{"LANG", "en@quot"}}, Language::English},
      {{{"LANG", "eng_XX.UTF-8"}}, Language::German},
      {{{"LANG", "de_AT.UTF-8"}}, Language::German},
  };
  for (const EnvironmentCase& c : cases) {
    const auto getenv = [&](const char* name) -> const char* {
      const auto found = c.variables.find(name);
      return found == c.variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LanguageFromEnvironment(getenv), c.expected) << Show(c);
  }
}

// The browser's languages, as the page joins navigator.languages: the first one of ours
// decides, its territory left aside; without one of ours, German.
TEST(LanguageFromList, TakesTheFirstOfTheBrowsersLanguagesThatIsOurs) {
  const struct {
    std::string_view list;
    Language expected;
  } cases[] = {
      {"en-US", Language::English},
      {"fr-CA,en-GB,de", Language::English},
      {"de-AT,en", Language::German},
      {"fr,es-ES", Language::German},
      {"", Language::German},
      {",en", Language::English},
      {"english,en", Language::English},
      {"en_GB", Language::German},  // no tag: a locale's name
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromList(c.list), c.expected) << c.list;
}

TEST(LanguageCodes, NameEachLanguageAndNothingElse) {
  EXPECT_EQ(ParseLanguage("de"), Language::German);
  EXPECT_EQ(ParseLanguage("en"), Language::English);
  for (const std::string_view code : {"", "EN", "De", "en_GB", "en ", "fr", "english"}) {
    EXPECT_EQ(ParseLanguage(code), std::nullopt) << '"' << code << '"';
  }
  for (const Language language : {Language::German, Language::English}) {
    EXPECT_EQ(ParseLanguage(LanguageCode(language)), language);
  }
}

struct LookupCase {
  std::string_view german;
  std::string_view english;
};

TEST(Translate, GivesTheEnglishTextInCodePage1252) {
  const LookupCase cases[] = {
      {"gr\xF6\xDF" "te \xF6stliche Elongation", "greatest eastern elongation"},
      {"untere Konjunktion", "inferior conjunction"},
      {"nahe der Sonne, nicht zu sehen", "close to the Sun, not visible"},
      {"Abendstern", "evening star"},
      {"siderisch", "sidereal"},
      {"Tag %s", "Day %s"},
      // Characters beyond Latin-1 and a text over several lines of its PO file.
      {"Der Film wird berechnet \x85", "Computing the film \x85"},
      {"Mit --progress meldet ein Film auf der Standardfehlerausgabe jedes weitere\n"
       "Prozent seiner Bilder in einer Zeile wie \x84" "Fortschritt: 37 %\x93.",
       "With --progress a film reports each further percent of its frames on\n"
       "standard error in a line like \x93Progress: 37 %\x94."},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(Translate(Language::English, c.german), c.english) << c.german;
    EXPECT_EQ(Translate(Language::German, c.german), c.german);
  }
}

TEST(Translate, GivesTheEnglishTextInUtf8) {
  const LookupCase cases[] = {
      {"Pause bis zur n\u00E4chsten Taste", "pause until the next key"},
      {"gro\u00DFe/kleine Erde", "large/small Earth"},
      {"Die Adresse nennt \u201E%s\u201C; die Seite kennt nur %s.",
       "The address names \u201C%s\u201D; the page knows only %s."},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(TranslateUtf8(Language::English, c.german), c.english) << c.german;
    EXPECT_EQ(TranslateUtf8(Language::German, c.german), c.german);
  }
}

TEST(Translate, LeavesATextWithoutTranslationAsItIs) {
  // Not in the table at all, or in the other encoding than the one asked for.
  const std::string_view texts[] = {"venusbahn 1.0.0", "Strg+C ", "Tag"};
  for (const std::string_view text : texts) {
    EXPECT_EQ(Translate(Language::English, text), text);
  }
  EXPECT_EQ(TranslateUtf8(Language::English, "Vergr\xF6\xDF" "erung \xD7%s"),
            "Vergr\xF6\xDF" "erung \xD7%s");
  EXPECT_EQ(Translate(Language::English, "Pause bis zur n\u00E4chsten Taste"),
            "Pause bis zur n\u00E4chsten Taste");
}

// The build converts the PO files' UTF-8 to code page 1252 itself: it must agree with the
// program's converter, both ways, for every text; and every PO file is a language of ours.
TEST(TranslationTable, HoldsEachTextInBothEncodingsAlike) {
  ASSERT_FALSE(TranslationTable().empty());
  for (const Translation& entry : TranslationTable()) {
    EXPECT_TRUE(ParseLanguage(entry.language).has_value()) << entry.language;
    EXPECT_NE(entry.language, LanguageCode(Language::German)) << "German is the msgids";
    EXPECT_FALSE(entry.translated.empty()) << entry.germanUtf8;
    EXPECT_EQ(Utf8ToCp1252(entry.germanUtf8), entry.german) << entry.germanUtf8;
    EXPECT_EQ(Utf8ToCp1252(entry.translatedUtf8), entry.translated) << entry.translatedUtf8;
    EXPECT_EQ(Cp1252ToUtf8(entry.german), entry.germanUtf8) << entry.germanUtf8;
    EXPECT_EQ(Cp1252ToUtf8(entry.translated), entry.translatedUtf8) << entry.translatedUtf8;
  }
}

TEST(FillIn, FillsPlaceholdersAsCFormatWritesThem) {
  struct FillCase {
    std::string filled;
    std::string_view expected;
  };
  const FillCase cases[] = {
      {FillIn("Tag %s", {"182,6"}), "Tag 182,6"},
      {FillIn("%s: der Wert %s fehlt.", {"--day", "T"}), "--day: der Wert T fehlt."},
      {FillIn("Der Film wird berechnet \x85 %d %%", {"37"}), "Der Film wird berechnet \x85 37 %"},
      // A translation may reorder them, and use one twice.
      {FillIn("%2$s vor %1$s, wieder %2$d", {"a", "b"}), "b vor a, wieder b"},
      {FillIn("%10$s", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "zehn"}), "zehn"},
      // Values beyond the placeholders are left out; placeholders beyond the values are empty.
      {FillIn("ohne", {"x"}), "ohne"},
      {FillIn("[%s|%s]", {"x"}), "[x|]"},
      {FillIn("[%3$s]", {"x"}), "[]"},
      // Anything else with a percent sign stays as it is.
      {FillIn("37 % und %x, %0$s, %1s, %", {"v"}), "37 % und %x, %0$s, %1s, %"},
      {FillIn("", {}), ""},
  };
  for (const FillCase& c : cases) EXPECT_EQ(c.filled, c.expected);
}

}  // namespace
}  // namespace graphics
