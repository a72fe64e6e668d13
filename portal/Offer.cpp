/*
 * Reads a participant's offer and writes back the fields whose typed text differs from what the
 * page showed. Both paths start with read(), which binds the session to the token's participant
 * before it selects anything. save() then builds its UPDATE statements from the two column tables,
 * with values passed as numbered parameters. A refused value or a server error returns before
 * commit(), and the Transaction's destructor undoes what was written up to then.
 */
#include "portal/Offer.h"

#include <algorithm>
#include <cctype>

namespace portal {

namespace {

// Database column and form name. The order must match columns 5 to 14 of the item query in read(),
// which fills the values by counting. The SET lists take their column names from these tables, not
// from the form.
const char *kItemColumns[][2] = {
    {"quantidade_compra", "quantity"},   {"valor_unitario", "unit_price"}, {"tipo_imposto", "tax_type"},
    {"valor_imposto", "tax"},            {"percentual_icms", "icms"},      {"valor_icms_st", "icms_st"},
    {"valor_acrescimo", "surcharge"},    {"valor_desconto", "discount"},   {"marca", "brand"},
    {"prazo_entrega", "delivery_days"},
};

const char *kTermColumns[][2] = {
    {"data_validade", "validity"},
    {"prazo_entrega", "delivery_days"},
    {"observacao_fornecedor", "observation"},
};

// A date typed as YYYY-MM-DD (what a date field sends) or DD/MM/YYYY.
std::optional<std::string> parseDate(const std::string &typed)
{
    // Does no bounds check of its own, so the length test has to stand before it in both
    // conditions.
    auto digits = [&](size_t from, size_t n) {
        return std::all_of(typed.begin() + from, typed.begin() + from + n,
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    if (typed.size() == 10 && typed[4] == '-' && typed[7] == '-' && digits(0, 4) && digits(5, 2) && digits(8, 2))
        return typed;
    // Turns 05/03/2024 into 2024-03-05: the year starts at position 6, the month at 3 and the day
    // at 0.
    if (typed.size() == 10 && typed[2] == '/' && typed[5] == '/' && digits(0, 2) && digits(3, 2) && digits(6, 4))
        return typed.substr(6, 4) + "-" + typed.substr(3, 2) + "-" + typed.substr(0, 2);
    return std::nullopt;
}

// A missing field and an empty one look the same here, so save() asks form.count() first where the
// difference matters.
std::string field(const Form &form, const std::string &name)
{
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

// The value of a typed field as the server takes it; throws the supplier's
// message when it is not one.
struct Refusal {
    std::string message;
};

// An empty result becomes SQL NULL in Transaction::exec. The label serves the message alone, so
// that the supplier can tell which field of which item was refused.
std::optional<std::string> serverValue(const std::string &name, const std::string &label, const std::string &typed,
                                       Lang lang)
{
    if (name == "brand" || name == "observation")
        return typed.empty() ? std::nullopt : std::optional<std::string>(typed);
    // Tested ahead of the empty case below, so an empty tax type is refused instead of becoming
    // "0".
    if (name == "tax_type") {
        if (typed != "P" && typed != "V")
            throw Refusal{text(lang, "bad_form")};
        return typed;
    }
    // A cleared number is stored as zero and a cleared validity date as NULL.
    if (typed.empty())
        return name == "validity" ? std::nullopt : std::optional<std::string>("0");
    if (name == "validity") {
        auto d = parseDate(typed);
        if (!d)
            throw Refusal{text(lang, "bad_date") + " " + label};
        return d;
    }
    auto n = parseNumber(lang, typed);
    if (!n)
        throw Refusal{text(lang, "bad_number") + " " + label};
    return n;
}

} // namespace

const std::vector<std::string> &itemFields()
{
    // Built once, on the first call; initialization of a local static is thread-safe, and the
    // returned reference stays valid for the rest of the run.
    static const std::vector<std::string> f = [] {
        std::vector<std::string> v;
        for (auto &c : kItemColumns)
            v.push_back(c[1]);
        return v;
    }();
    return f;
}

const std::vector<std::string> &termFields()
{
    static const std::vector<std::string> f = [] {
        std::vector<std::string> v;
        for (auto &c : kTermColumns)
            v.push_back(c[1]);
        return v;
    }();
    return f;
}

bool numericField(const std::string &f)
{
    // Works by exclusion: a column added to the tables counts as a number unless it is named here,
    // and the page then formats it and asks for decimal input.
    return f != "brand" && f != "observation" && f != "tax_type" && f != "validity";
}

std::optional<Offer> OfferStore::read(Transaction &t, const std::string &token)
{
    // Has to be the first statement of the transaction. Its result is the participant ID that the
    // later queries and updates filter by; null means that the token binds nobody.
    Rows bound = t.exec("SELECT pkg_cotacao_web.vincula_sessao($1)", {token});
    if (bound.null(0, 0))
        return std::nullopt;
    Offer o;
    o.participant = bound.text(0, 0);
    // The column positions are repeated by number below. The outer joins keep the offer when its
    // company, supplier, payment terms or currency has no row, and those texts then come out
    // empty. trim_scale drops trailing zeros, so 12.50 is read as 12.5.
    Rows h = t.exec(
        "SELECT e.razao_social, p.ano_processo, p.numero_processo, p.descricao, f.razao_social,"
        "       cp.descricao, i.descricao, i.cifra, cf.tipo_frete, cf.valor_frete, trim_scale(cf.valor_total),"
        "       to_char(cf.data_validade, 'YYYY-MM-DD'), trim_scale(cf.prazo_entrega), cf.observacao_fornecedor,"
        "       cf.encerrada_web, cf.encerrada"
        "  FROM velta_mat.cotacao_compra_fornecedor cf"
        "  JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra"
        "  JOIN velta_mat.processo_compra p ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo"
        "  LEFT JOIN velta_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"
        "  LEFT JOIN velta_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor"
        "  LEFT JOIN velta_mat.condicao_pagamento_compra cp"
        "         ON cp.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra"
        "  LEFT JOIN velta_fin.indice i ON i.codigo_indice = cf.codigo_moeda"
        " WHERE cf.id_cotacao_compra_fornecedor = $1",
        {o.participant});
    // A bound participant whose row cannot be read is answered like an unknown token.
    if (h.count() != 1)
        return std::nullopt;
    o.company = h.text(0, 0);
    o.processYear = h.text(0, 1);
    o.processNumber = h.text(0, 2);
    o.processDescription = h.text(0, 3);
    o.supplier = h.text(0, 4);
    o.payment = h.text(0, 5);
    o.currency = h.text(0, 6);
    o.currencySymbol = h.text(0, 7);
    o.freightType = h.text(0, 8);
    o.freightValue = h.text(0, 9);
    o.total = h.text(0, 10);
    o.values["validity"] = h.text(0, 11);
    o.values["delivery_days"] = h.text(0, 12);
    o.values["observation"] = h.text(0, 13);
    // A null flag reads as "", which counts as not finished.
    o.finished = h.text(0, 14) == "1";
    o.closed = h.text(0, 15) == "1";

    // The ID as second sort key keeps items with the same material name in the same order from one
    // page to the next.
    Rows r = t.exec(
        "SELECT cm.id_cotacao_compra_material, m.nome, trim_scale(cm.quantidade), cm.codigo_unidade_medida, u.descricao,"
        "       trim_scale(cm.quantidade_compra), trim_scale(cm.valor_unitario), cm.tipo_imposto,"
        "       trim_scale(cm.valor_imposto), trim_scale(cm.percentual_icms), trim_scale(cm.valor_icms_st),"
        "       trim_scale(cm.valor_acrescimo), trim_scale(cm.valor_desconto), cm.marca,"
        "       trim_scale(cm.prazo_entrega), trim_scale(cm.valor_total)"
        "  FROM velta_mat.cotacao_compra_material cm"
        "  JOIN velta_mat.material m ON m.codigo_material = cm.codigo_material"
        "  LEFT JOIN velta_mat.unidade_medida u ON u.codigo_unidade_medida = cm.codigo_unidade_medida"
        " WHERE cm.id_cotacao_compra_fornecedor = $1"
        " ORDER BY m.nome, cm.id_cotacao_compra_material",
        {o.participant});
    for (int i = 0; i < r.count(); ++i) {
        OfferItem it;
        it.id = r.text(i, 0);
        it.material = r.text(i, 1);
        it.requested = r.text(i, 2);
        it.unit = r.text(i, 3);
        it.unitName = r.text(i, 4);
        // Five descriptive columns come first; the ten editable ones take 5 to 14, which leaves
        // the total at 15.
        int c = 5;
        for (auto &col : kItemColumns)
            it.values[col[1]] = r.text(i, c++);
        it.total = r.text(i, 15);
        o.items.push_back(std::move(it));
    }
    return o;
}

std::optional<Offer> OfferStore::load(const std::string &token)
{
    Transaction t(m_pool);
    auto o = read(t, token);
    t.commit();
    return o;
}

std::optional<SaveResult> OfferStore::save(const std::string &token, const Form &form, bool finish, Lang lang)
{
    // Reading and writing share this transaction, so the updates run in the session that read()
    // bound.
    Transaction t(m_pool);
    auto o = read(t, token);
    if (!o)
        return std::nullopt;
    SaveResult result;
    // Checked again at saving, because the offer may have been finished or closed after the
    // supplier's page was drawn.
    if (o->finished || o->closed) {
        result.message = text(lang, "closed");
        return result;
    }
    try {
        // PostgreSQL refuses further statements after an error until there is a rollback. The
        // savepoint lets the error handler undo just the writes and still query the message in the
        // same transaction.
        t.exec("SAVEPOINT escrita");
        try {
            // Only the participant's own items, as the session read them: an
            // item ID the form adds or changes is never looked at.
            for (const OfferItem &it : o->items) {
                std::string sql;
                Params params;
                for (auto &col : kItemColumns) {
                    // Item 812 gives i812_quantity, with o_i812_quantity holding the text shown
                    // before. Portal::render builds the same names, and the two must agree or the
                    // field is skipped.
                    const std::string name = std::string("i") + it.id + "_" + col[1];
                    // Compares texts, not values: 12,50 typed over 12,5 counts as a change. A
                    // field the browser did not send leaves its column alone.
                    if (!form.count(name) || field(form, name) == field(form, "o_" + name))
                        continue;
                    params.push_back(serverValue(col[1], it.material + " / " + text(lang, col[1]),
                                                 field(form, name), lang));
                    // The parameter is already in the list, so its size is its number: changing
                    // price and tax gives "valor_unitario = $1, valor_imposto = $2".
                    sql += (sql.empty() ? "" : ", ") + std::string(col[0]) + " = $" + std::to_string(params.size());
                }
                // An UPDATE with an empty SET list would be a syntax error.
                if (sql.empty())
                    continue;
                // Continues the numbering after the changed fields: with two of them the item is
                // $3 and the participant $4. The second condition ties the row to this participant
                // as well.
                params.push_back(it.id);
                const std::string id = "$" + std::to_string(params.size());
                params.push_back(o->participant);
                t.exec(("UPDATE velta_mat.cotacao_compra_material SET " + sql + " WHERE id_cotacao_compra_material = "
                        + id + " AND id_cotacao_compra_fornecedor = $" + std::to_string(params.size()))
                           .c_str(),
                       params);
            }
            std::string sql;
            Params params;
            for (auto &col : kTermColumns) {
                const std::string name = std::string("t_") + col[1];
                if (!form.count(name) || field(form, name) == field(form, "o_" + name))
                    continue;
                params.push_back(serverValue(col[1], text(lang, col[1]), field(form, name), lang));
                sql += (sql.empty() ? "" : ", ") + std::string(col[0]) + " = $" + std::to_string(params.size());
            }
            // The flag goes into the same UPDATE as the terms, after the items, so the last edits
            // are in place when it is set. It also makes the statement necessary when no term has
            // changed.
            if (finish) {
                params.push_back("1");
                sql += (sql.empty() ? "" : ", ") + std::string("encerrada_web = $") + std::to_string(params.size());
            }
            if (!sql.empty()) {
                params.push_back(o->participant);
                t.exec(("UPDATE velta_mat.cotacao_compra_fornecedor SET " + sql
                        + " WHERE id_cotacao_compra_fornecedor = $" + std::to_string(params.size()))
                           .c_str(),
                       params);
            }
        } catch (const PgError &e) {
            // Must come before the next query, which would otherwise fail in the aborted
            // transaction.
            t.exec("ROLLBACK TO SAVEPOINT escrita");
            Rows m = t.exec("SELECT pkg_erro.mensagem_erro($1)", {std::string(e.what())});
            result.message = text(lang, "refused") + " " + m.text(0, 0);
            return result;
        }
    } catch (const Refusal &r) {
        // A refusal passes the inner handler, which takes PgError alone. Items updated before the
        // bad field are rolled back when the transaction goes out of scope.
        result.message = r.message;
        return result;
    }
    // Stands outside both handlers: an error raised by the commit itself reaches the caller, and
    // saved is not yet set.
    t.commit();
    result.saved = true;
    return result;
}

} // namespace portal
