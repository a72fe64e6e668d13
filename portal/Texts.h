// The portal's texts in Portuguese, Spanish and English, and numbers and
// dates in each language's format.
#pragma once

#include <optional>
#include <string>

namespace portal {

enum class Lang { Pt, Es, En };

// The language a code names ("pt", "es", "en"), if any.
std::optional<Lang> langFromCode(const std::string &code);
const char *langCode(Lang l);
// The first language of an Accept-Language header the portal speaks; else Portuguese.
Lang langFromAcceptLanguage(const std::string &header);

// The text of a key in a language; the key itself when unknown.
std::string text(Lang l, const std::string &key);

// A decimal as the server gives it ("1234.5") in the language's format.
std::string formatNumber(Lang l, const std::string &value, int decimals);
// A date (the server's "YYYY-MM-DD...") in the language's format; input fields use ISO.
std::string formatDate(Lang l, const std::string &value);
// A decimal as an input field shows it: no grouping, the language's point.
std::string formatInput(Lang l, const std::string &value);
// A typed number as the server takes it ("1234.5"): digits with at most one
// point or comma, at most 15 digits before it and 6 after; empty when it
// is anything else.
std::optional<std::string> parseNumber(Lang l, const std::string &typed);

} // namespace portal
