// A participant's offer as the portal reads and writes it: every call is one
// transaction of the velta_web login bound to the participant the token
// names, so the session decides whose rows these are.
#pragma once

#include "portal/Pg.h"
#include "portal/Texts.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace portal {

struct OfferItem {
    std::string id;
    std::string material, requested, unit, unitName;
    // What the supplier types, in the server's text form ("12.5").
    std::map<std::string, std::string> values;
    std::string total;
};

struct Offer {
    std::string participant;
    std::string company, processYear, processNumber, processDescription, supplier;
    std::string payment, currency, currencySymbol, freightType, freightValue, total;
    std::map<std::string, std::string> values; // the supplier's terms
    bool finished = false;                     // ENCERRADA_WEB
    bool closed = false;                       // the buyer closed the participant
    std::vector<OfferItem> items;
};

// The typed fields of a save: name -> text as typed, and the value each
// field showed when the page was drawn (o_<name>).
using Form = std::map<std::string, std::string>;

// The editable columns of an item and of the participant, as form names.
const std::vector<std::string> &itemFields();
const std::vector<std::string> &termFields();
// Fields that are numbers (the rest are text or dates).
bool numericField(const std::string &field);

struct SaveResult {
    bool saved = false;
    std::string message; // for the supplier when not saved
};

class OfferStore {
public:
    explicit OfferStore(Pool &pool) : m_pool(pool) {}

    // Empty when the token binds nobody (unknown, expired).
    std::optional<Offer> load(const std::string &token);

    // Writes what the supplier changed (typed differs from what its page
    // showed) of its own items and terms; finish also sets ENCERRADA_WEB.
    // Returns empty when the token binds nobody. Nothing is written unless
    // all of it is.
    std::optional<SaveResult> save(const std::string &token, const Form &form, bool finish, Lang lang);

private:
    static std::optional<Offer> read(Transaction &t, const std::string &token);
    Pool &m_pool;
};

} // namespace portal
