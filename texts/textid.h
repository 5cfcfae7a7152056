#pragma once

#include <ostream>

namespace vls {

// The number of an interface text, as a type of its own. The code names its
// texts in texts/textids.h and fetches them by those names, so a misspelt
// name does not compile. FromNumber is for numbers that come from data (the
// catalogue, a table of commands, the text file itself), never for a number
// written in the code.
// number() gives the int back where a number is really needed (storing a
// replaced text, the text file).
//
// A TextId does not read as an int: there is no conversion, so a text id
// cannot pass for an index, a count or a field number, nor one of those for a
// text. Code that keeps a text ("no text" included) keeps a TextId or an
// std::optional<TextId>; number() is asked for only where the number itself
// is stored or looked up.
class TextId {
 public:
  explicit constexpr TextId(int number) : number_(number) {}
  static constexpr TextId FromNumber(int number) { return TextId(number); }
  constexpr int number() const { return number_; }
  constexpr bool operator==(const TextId&) const = default;

  // A failed test names the text by its number.
  friend void PrintTo(TextId id, std::ostream* os) { *os << "text " << id.number(); }

 private:
  int number_;
};

}  // namespace vls
