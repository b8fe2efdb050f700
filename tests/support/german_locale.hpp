#pragma once
// Switches the C library's locale to a German one, whose decimal separator is
// a comma, for the life of the object, and back afterwards whatever the test
// does in between.

#include <clocale>
#include <string>

namespace beugungsbilder {

class GermanLocale {
public:
    explicit GermanLocale(int category = LC_ALL) : category_(category)
    {
        const char* previous = std::setlocale(category_, nullptr);
        previous_ = previous ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(category_, name)) {
                active_ = true;
                break;
            }
    }
    ~GermanLocale() { std::setlocale(category_, previous_.c_str()); }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    // False where the machine has no German locale; the test should then skip.
    bool active() const { return active_; }

private:
    int category_;
    std::string previous_;
    bool active_ = false;
};

}  // namespace beugungsbilder
