// The LIKE the SQLite connections use: case-insensitive in every alphabet.
#include "platform/sqlitefunctions.h"

#include <gtest/gtest.h>

TEST(LikeMatchNoCase, Patterns)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool escape; // '!' as escape character
        bool match;
    };
    const Case cases[] = {
        {"ИВАНОВ", "иванов", false, true},
        {"иванов", "ИВАН%", false, true},
        {"Ёлка", "ёлка", false, true},
        {"ЁЛКА", "%лк_", false, true},
        {"Ёлка", "елка", false, false}, // Ё and Е are different letters
        {"abc", "a_c", false, true},
        {"ac", "a_c", false, false},
        {"abc", "%", false, true},
        {"", "%", false, true},
        {"", "_", false, false},
        {"aXbXc", "a%b%c", false, true},
        {"aXbXcd", "a%b%c", false, false},
        {"mississippi", "%iss%ppi", false, true},
        {"50%", "50!%", true, true},
        {"500", "50!%", true, false},
        {"a_b", "a!_b", true, true},
        {"axb", "a!_b", true, false},
        {"a!b", "a!!b", true, true},
        {"abc", "abc!", true, false}, // a trailing escape matches nothing
        {"50%", "50!%", false, false}, // without ESCAPE '!' is an ordinary character
        {"😀x", "_X", false, true},   // one character outside the basic plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vls::likeMatchNoCase(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern),
                                       c.escape ? QChar(u'!') : QChar()),
                  c.match)
            << c.text << " LIKE " << c.pattern;
    }
}
