#pragma once

namespace vls {

// The number of an interface text, as a type of its own. The code names its
// texts in texts/textids.h and fetches them by those names, so a misspelt
// name does not compile. FromNumber is for numbers that come from data (the
// catalogue, a table of commands, the text file itself), never for a number
// written in the code.
// number() gives the int back where a number is really needed (storing a
// replaced text, the text file).
//
// A TextId still reads as its number where a helper takes an int: those take
// the typed id as they are moved over, and the conversion goes with the last
// of them.
class TextId {
 public:
  explicit constexpr TextId(int number) : number_(number) {}
  static constexpr TextId FromNumber(int number) { return TextId(number); }
  constexpr int number() const { return number_; }
  constexpr bool operator==(const TextId&) const = default;
  constexpr operator int() const { return number_; }

 private:
  int number_;
};

}  // namespace vls
