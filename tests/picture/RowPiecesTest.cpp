// The pieces in which the rows under the frame label are written: the numbers that change
// from frame to frame alone, every blank kept, the line's ends padded.
#include "model/Configurations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animation {
namespace {

TEST(RowPieces, NumbersStandAloneAndTheBlanksStay) {
  const struct {
    std::string line;
    std::vector<std::string> pieces;
  } cases[] = {
      {"Tag 220,9", {" Tag", " 220,9 "}},
      {"Tag -3,0", {" Tag", " -3,0 "}},
      {"Elongation 46,1\xB0 \xF6stlich \xB7 Abendstern",
       {" Elongation", " 46,1\xB0", " \xF6stlich \xB7 Abendstern "}},
      {"Elongation 0,8\xB0", {" Elongation", " 0,8\xB0 "}},
      {"n\xE4" "chstes Ereignis: obere Konjunktion in 182,6 Tagen",
       {" n\xE4" "chstes Ereignis: obere Konjunktion in", " 182,6", " Tagen "}},
      {"untere Konjunktion", {" untere Konjunktion "}},
      {"12 34 Tage", {" 12 34", " Tage "}},
      {"", {"  "}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowPieces(c.line), c.pieces) << c.line;
    std::string joined;
    for (const std::string& piece : c.pieces) joined += piece;
    EXPECT_EQ(joined, " " + c.line + " ") << "nothing lost or added";
  }
}

}  // namespace
}  // namespace animation
