// The prompt dialog's layout arithmetic, case by case.
#include "program/QuestionLayout.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace window {
namespace {

struct LayoutCase {
  const char* what;
  int promptWidth;
  std::size_t answerChars;
  int previousEdit;
  QuestionLayout expected;  // width, okLeft, escLeft, editLeft, editWidth, labelLeft, labelWidth
};

class EingabeLayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(EingabeLayoutTable, GivesEveryPlaceAndWidth) {
  const LayoutCase& c = GetParam();
  const QuestionLayout got = LayOutQuestionDialog(c.promptWidth, c.answerChars, c.previousEdit);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.okLeft, c.expected.okLeft);
  EXPECT_EQ(got.escLeft, c.expected.escLeft);
  EXPECT_EQ(got.editLeft, c.expected.editLeft);
  EXPECT_EQ(got.editWidth, c.expected.editWidth);
  EXPECT_EQ(got.labelLeft, c.expected.labelLeft);
  EXPECT_EQ(got.labelWidth, c.expected.labelWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EingabeLayoutTable,
    testing::Values(
        // W = 344: the buttons at 58 and 197, a one-character answer in a 150-wide field.
        LayoutCase{"first prompt, one character", 200, 1, 121, {344, 58, 197, 97, 150, 72, 200}},
        LayoutCase{"after a 150-wide field", 200, 1, 150, {344, 58, 197, 97, 150, 72, 200}},
        // The question widens the dialog only beyond W - 70 = 274 pixels.
        LayoutCase{"question of 274 pixels", 274, 1, 121, {344, 58, 197, 97, 150, 35, 274}},
        LayoutCase{"question of 275 pixels", 275, 1, 121, {345, 58, 197, 97, 150, 35, 275}},
        LayoutCase{"question of 300 pixels", 300, 1, 121, {370, 66, 213, 110, 150, 35, 300}},
        // 20 characters (C = 300) after a 150-wide field: E := 370, W := 440, field 300 at 70.
        LayoutCase{"answer of 20 characters", 200, 20, 150, {440, 90, 261, 70, 300, 120, 200}},
        // 7 characters (C = 105): the carried width decides whether the dialog widens.
        LayoutCase{"7 characters after a 150-wide field", 200, 7, 150, {344, 58, 197, 97, 150, 72, 200}},
        LayoutCase{"7 characters after a 300-wide field", 200, 7, 300, {370, 66, 213, 110, 150, 85, 200}},
        // Each prompt starts again from 344: a one-character answer after a 300-wide field.
        LayoutCase{"one character after a 300-wide field", 200, 1, 300, {344, 58, 197, 97, 150, 72, 200}},
        LayoutCase{"empty answer", 200, 0, 121, {344, 58, 197, 97, 150, 72, 200}},
        LayoutCase{"empty question", 0, 1, 121, {344, 58, 197, 97, 150, 172, 0}}),
    NameFromWhat());

TEST(QuestionLayout, AHugeAnswerStaysWithinInt) {
  const QuestionLayout layout = LayOutQuestionDialog(100, std::size_t{1} << 40, 121);
  EXPECT_GT(layout.width, 0);
  EXPECT_GE(layout.editWidth, 150);
  EXPECT_EQ(layout.editLeft, (layout.width - layout.editWidth) / 2);
}

struct PlaceCase {
  int clientX, clientY, clientWidth, clientHeight, width, height;
  ScreenPlace expected;
};

TEST(QuestionLayout, PlacesTheDialogInTheMiddleOfTheMainWindow) {
  const PlaceCase cases[] = {
      {0, 0, 1024, 768, 344, 194, {340, 287}},
      {10, 20, 1366, 768, 345, 167, {520, 320}},     // (1366 - 345) div 2 = 510
      {0, 0, 300, 100, 344, 167, {-22, -33}},        // truncation towards zero, not down
  };
  for (const PlaceCase& c : cases) {
    const ScreenPlace got =
        PlaceQuestionDialog(c.clientX, c.clientY, c.clientWidth, c.clientHeight, c.width, c.height);
    EXPECT_EQ(got.left, c.expected.left) << c.clientWidth << " x " << c.clientHeight;
    EXPECT_EQ(got.top, c.expected.top) << c.clientWidth << " x " << c.clientHeight;
  }
}

// Over the title page the dialog hides none of its texts: centred where that is free,
// otherwise at the free place nearest to the middle; centred where no place is free.
TEST(QuestionLayout, StandsWhereItHidesNoneOfTheTitlePagesTexts) {
  const graphics::PixelRect heading{300, 20, 424, 40};
  // Two columns of lines down to the bottom, the second shorter: room under it.
  const graphics::PixelRect left{8, 100, 480, 492}, right{520, 100, 496, 260};
  const int w = 344, h = 194;
  const ScreenPlace centred = PlaceQuestionDialog(0, 0, 1024, 600, w, h, {heading});
  EXPECT_EQ(centred.left, 340);
  EXPECT_EQ(centred.top, 203);
  const ScreenPlace moved = PlaceQuestionDialog(10, 20, 1024, 600, w, h, {heading, left, right});
  const graphics::PixelRect dialog{moved.left - 10, moved.top - 20, w, h};
  for (const graphics::PixelRect& text : {heading, left, right}) {
    EXPECT_TRUE(graphics::Intersect(dialog, text).Empty());
  }
  EXPECT_GE(dialog.left, 0);
  EXPECT_LE(dialog.left + w, 1024);
  EXPECT_LE(dialog.top + h, 600);
  EXPECT_GE(dialog.top, right.top + right.height) << "under the shorter column";
  EXPECT_LE(dialog.top, right.top + right.height + 8) << "as near the middle as it may";
  const ScreenPlace full = PlaceQuestionDialog(0, 0, 1024, 600, w, h, {{0, 0, 1024, 600}});
  EXPECT_EQ(full.left, 340) << "nowhere free: centred";
  EXPECT_EQ(full.top, 203);
}

// The answer typed, trimmed of spaces, and the character the browser's dialog and the
// desktop's both take from it, and whether it is a yes: "ja" in German, "yes" in English.
TEST(QuestionLayout, TakesTheAnswerCharacterAsTyped) {
  using graphics::Language;
  struct Case {
    Language language;
    std::string_view typed;
    char expected;
    bool yes;
  };
  const Case cases[] = {
      {Language::German, "j", 'j', true},     {Language::German, "  ja ", 'j', true},
      {Language::German, "JA", 'J', true},    {Language::German, "nein", 'n', false},
      {Language::German, "", 'n', false},     {Language::German, "   ", 'n', false},
      {Language::German, "jn", 'n', false},   {Language::German, "x", 'x', false},
      {Language::German, "jaa", 'a', false},  {Language::German, "yes", 's', false},
      {Language::German, "y", 'y', false},    {Language::English, "y", 'y', true},
      {Language::English, " Yes ", 'Y', true}, {Language::English, "YES", 'Y', true},
      {Language::English, "yes!", '!', false}, {Language::English, "no", 'o', false},
      {Language::English, "n", 'n', false},   {Language::English, "", 'n', false},
      {Language::English, "ja", 'a', false},  {Language::English, "j", 'j', false},
  };
  for (const Case& c : cases) {
    const char answer = AnswerCharacter(c.typed, c.language);
    EXPECT_EQ(answer, c.expected) << '"' << c.typed << '"';
    EXPECT_EQ(IsYes(answer, c.language), c.yes) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace window
