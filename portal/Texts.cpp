/*
 * Holds the portal's wording in three languages and converts numbers and dates between the
 * server's plain form and what a supplier reads or types. A language is picked from a code or an
 * Accept-Language header and then passed to each lookup or formatting call. Numbers are handled as
 * text from end to end, never as floating point, so no decimal is lost to rounding. formatInput()
 * and parseNumber() are a pair: what the first puts in a field, with a point or a comma, the
 * second can read back.
 */
#include "portal/Texts.h"

#include <cctype>
#include <map>

namespace portal {

namespace {

// Plain pointers suffice because the entries are string literals, which live as long as the
// program.
struct Three {
    const char *pt, *es, *en;
};

// Built on the first call and shared afterwards; C++ makes that first initialisation happen once
// even when several threads arrive together. A new key needs its three texts in the order of the
// struct: Portuguese, Spanish, English.
const std::map<std::string, Three> &texts()
{
    static const std::map<std::string, Three> t = {
        {"title", {"Cotação de compra", "Cotización de compra", "Purchase quotation"}},
        {"company", {"Empresa", "Empresa", "Company"}},
        {"process", {"Processo", "Proceso", "Process"}},
        {"supplier", {"Fornecedor", "Proveedor", "Supplier"}},
        {"items", {"Itens", "Ítems", "Items"}},
        {"material", {"Material", "Material", "Material"}},
        {"requested", {"Qtd. solicitada", "Cant. solicitada", "Requested qty."}},
        {"unit", {"Unidade", "Unidad", "Unit"}},
        {"quantity", {"Quantidade", "Cantidad", "Quantity"}},
        {"unit_price", {"Valor unitário", "Precio unitario", "Unit price"}},
        {"tax_type", {"Tipo de imposto", "Tipo de impuesto", "Tax type"}},
        {"tax_percent", {"Percentual", "Porcentaje", "Percentage"}},
        {"tax_value", {"Valor", "Valor", "Amount"}},
        {"tax", {"Imposto", "Impuesto", "Tax"}},
        {"icms", {"% ICMS", "% ICMS", "ICMS %"}},
        {"icms_st", {"ICMS ST", "ICMS ST", "ICMS ST"}},
        {"surcharge", {"Acréscimo", "Recargo", "Surcharge"}},
        {"discount", {"Desconto", "Descuento", "Discount"}},
        {"brand", {"Marca", "Marca", "Brand"}},
        {"delivery_days", {"Prazo de entrega (dias)", "Plazo de entrega (días)", "Delivery (days)"}},
        {"item_total", {"Total do item", "Total del ítem", "Item total"}},
        {"terms", {"Condições", "Condiciones", "Terms"}},
        {"validity", {"Validade da proposta", "Validez de la oferta", "Offer valid until"}},
        {"payment", {"Condição de pagamento", "Condición de pago", "Payment terms"}},
        {"currency", {"Moeda", "Moneda", "Currency"}},
        {"freight", {"Frete", "Flete", "Freight"}},
        {"freight_C", {"CIF", "CIF", "CIF"}},
        {"freight_F", {"FOB", "FOB", "FOB"}},
        {"freight_R", {"Retira", "Retira", "Pick-up"}},
        {"observation", {"Observação", "Observación", "Remarks"}},
        {"total", {"Total da proposta", "Total de la oferta", "Offer total"}},
        {"save", {"Salvar", "Guardar", "Save"}},
        {"finish", {"Finalizar digitação", "Finalizar digitación", "Finish entry"}},
        {"finish_confirm", {"Depois de finalizar, a proposta não poderá mais ser alterada.",
                            "Después de finalizar, la oferta ya no podrá modificarse.",
                            "Once finished, the offer can no longer be changed."}},
        {"saved", {"Proposta salva. Os totais abaixo foram calculados pelo servidor.",
                   "Oferta guardada. Los totales a continuación fueron calculados por el servidor.",
                   "Offer saved. The totals below were computed by the server."}},
        {"finished", {"Digitação finalizada. A proposta está apenas para consulta.",
                      "Digitación finalizada. La oferta es solo de consulta.",
                      "Entry finished. The offer is read-only."}},
        {"closed", {"Esta proposta não aceita mais alterações.", "Esta oferta ya no admite cambios.",
                    "This offer no longer accepts changes."}},
        {"refused", {"A proposta não foi salva:", "La oferta no fue guardada:", "The offer was not saved:"}},
        {"bad_number", {"Número inválido em", "Número inválido en", "Invalid number in"}},
        {"bad_date", {"Data inválida em", "Fecha inválida en", "Invalid date in"}},
        {"bad_form", {"O formulário expirou ou não veio desta página. Confira os valores e salve novamente.",
                      "El formulario expiró o no vino de esta página. Revise los valores y guarde de nuevo.",
                      "The form expired or did not come from this page. Check the values and save again."}},
        {"invalid_link", {"Link inválido ou expirado. Peça um novo convite ao comprador.",
                          "Enlace inválido o vencido. Solicite una nueva invitación al comprador.",
                          "Invalid or expired link. Ask the buyer for a new invitation."}},
        {"too_many", {"Muitas tentativas. Aguarde um minuto e tente novamente.",
                      "Demasiados intentos. Espere un minuto e inténtelo de nuevo.",
                      "Too many attempts. Wait a minute and try again."}},
        {"too_large", {"Requisição grande demais.", "Solicitud demasiado grande.", "Request too large."}},
        {"unavailable", {"Serviço indisponível no momento. Tente novamente mais tarde.",
                         "Servicio no disponible en este momento. Inténtelo más tarde.",
                         "Service unavailable at the moment. Try again later."}},
        {"language", {"Idioma", "Idioma", "Language"}},
    };
    return t;
}

} // namespace

// Looks at the first two characters only, in any case, so "pt-BR" and "PT" both give Pt. An empty
// code gives no language.
std::optional<Lang> langFromCode(const std::string &code)
{
    std::string c;
    for (char ch : code.substr(0, 2))
        c += char(std::tolower(static_cast<unsigned char>(ch)));
    if (c == "pt")
        return Lang::Pt;
    if (c == "es")
        return Lang::Es;
    if (c == "en")
        return Lang::En;
    return std::nullopt;
}

const char *langCode(Lang l) { return l == Lang::Pt ? "pt" : l == Lang::Es ? "es" : "en"; }

// Weighs each entry by its q value, which is 1 when absent, and keeps the highest. For "en;q=0.5,
// es;q=0.8" English is taken first with 0.5 and then gives way to Spanish with 0.8. With no usable
// entry, or an empty header, Portuguese stays.
Lang langFromAcceptLanguage(const std::string &header)
{
    // Entries in the order given; a q of 0 refuses the language.
    Lang best = Lang::Pt;
    // Below any q that can be accepted, so the first spoken language with a positive q replaces
    // the default.
    double bestQ = -1;
    size_t start = 0;
    while (start <= header.size()) {
        size_t end = header.find(',', start);
        if (end == std::string::npos)
            end = header.size();
        std::string entry = header.substr(start, end - start);
        // Moves past the comma before the entry is examined. For the last entry end is the
        // header's size, so start becomes larger than it and the loop ends.
        start = end + 1;
        double q = 1;
        if (size_t semi = entry.find(';'); semi != std::string::npos) {
            const size_t qpos = entry.find("q=", semi);
            if (qpos != std::string::npos) {
                try {
                    q = std::stod(entry.substr(qpos + 2));
                } catch (const std::exception &) {
                    // An unreadable q counts as a refusal, so the entry is passed over instead of
                    // gaining the full weight of 1.
                    q = 0;
                }
            }
            entry = entry.substr(0, semi);
        }
        while (!entry.empty() && entry.front() == ' ')
            entry.erase(0, 1);
        // The strict comparison lets the earlier entry win a tie: "es, en" gives Spanish, as both
        // have a q of 1.
        if (auto l = langFromCode(entry); l && q > 0 && q > bestQ) {
            best = *l;
            bestQ = q;
        }
    }
    return best;
}

// Returning the key for an unknown one makes a missing entry visible on the page instead of
// failing the request.
std::string text(Lang l, const std::string &key)
{
    const auto &t = texts();
    const auto it = t.find(key);
    if (it == t.end())
        return key;
    return l == Lang::Pt ? it->second.pt : l == Lang::Es ? it->second.es : it->second.en;
}

// Splits the text at the point, adjusts the decimals and groups the whole part. With two decimals
// "1234.5" becomes "1.234,50" in Portuguese and Spanish and "1,234.50" in English, while "0.1234"
// keeps its four decimals. Nothing is rounded, and an empty value stays empty.
std::string formatNumber(Lang l, const std::string &value, int decimals)
{
    if (value.empty())
        return {};
    std::string v = value;
    bool negative = false;
    // The sign comes off before grouping, which counts characters: left in, "-123" would have four
    // and come out as "-.123".
    if (v[0] == '-') {
        negative = true;
        v.erase(0, 1);
    }
    std::string whole = v, frac;
    if (size_t dot = v.find('.'); dot != std::string::npos) {
        whole = v.substr(0, dot);
        frac = v.substr(dot + 1);
    }
    // Keeps every significant decimal the server holds, at least the asked ones.
    while (frac.size() > size_t(decimals) && frac.back() == '0')
        frac.pop_back();
    while (frac.size() < size_t(decimals))
        frac += '0';
    const char group = l == Lang::En ? ',' : '.';
    const char point = l == Lang::En ? '.' : ',';
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes where the characters still to come are a multiple of three. In
        // "1234567" that is before the 2 (six left) and before the 5 (three left). The test on i
        // keeps one from leading the number.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += group;
        grouped += whole[i];
    }
    std::string out = (negative ? "-" : "") + grouped;
    if (!frac.empty())
        out += point + frac;
    return out;
}

// Cuts by position, so a time after the tenth character is dropped: "2024-03-05 10:00" gives
// "05/03/2024", or "2024-03-05" in English. Shorter text, an empty date included, is returned as
// it came.
std::string formatDate(Lang l, const std::string &value)
{
    if (value.size() < 10)
        return value;
    const std::string y = value.substr(0, 4), m = value.substr(5, 2), d = value.substr(8, 2);
    if (l == Lang::En)
        return y + "-" + m + "-" + d;
    return d + "/" + m + "/" + y;
}

// Trims trailing zeros after the point: "10.500" gives "10,5" in Portuguese and "10.000" gives
// "10". Only a value with a point is trimmed, otherwise "100" would turn into "1".
std::string formatInput(Lang l, const std::string &value)
{
    std::string v = value;
    if (size_t dot = v.find('.'); dot != std::string::npos) {
        while (v.back() == '0')
            v.pop_back();
        if (v.back() == '.')
            v.pop_back();
        else if (l != Lang::En)
            v[dot] = ',';
    }
    return v;
}

// The language is not used: point and comma are read alike in all three. Spaces around the number
// are dropped, while a plus sign, an inner space or a second separator refuses it, so "1.500,00"
// fails and "1.500" means one and a half.
std::optional<std::string> parseNumber(Lang, const std::string &typed)
{
    // No thousands separators: "1.500" would mean 1500 to one supplier and
    // 1.5 to another. One point or comma is the decimal point.
    size_t i = 0, end = typed.size();
    while (i < end && typed[i] == ' ')
        ++i;
    while (end > i && typed[end - 1] == ' ')
        --end;
    std::string out;
    bool seenPoint = false, digits = false;
    if (i < end && typed[i] == '-') {
        out += '-';
        ++i;
    }
    for (; i < end; ++i) {
        const char c = typed[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            out += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !seenPoint) {
            out += '.';
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty field, a lone "-" and a lone comma. It also guarantees that out has a first
    // character for the sign test below.
    if (!digits)
        return std::nullopt;
    // No offer needs more digits; more are a slip of the finger that would
    // otherwise reach the buyer's totals.
    const size_t sign = out[0] == '-' ? 1 : 0;
    const size_t point = out.find('.');
    // For "-12,50" out is "-12.50": the point is at 3, less one for the sign gives 2 whole digits,
    // and 6 - 3 - 1 gives 2 decimals. Leading zeros count towards the limit.
    const size_t whole = (point == std::string::npos ? out.size() : point) - sign;
    const size_t decimals = point == std::string::npos ? 0 : out.size() - point - 1;
    if (whole > 15 || decimals > 6)
        return std::nullopt;
    return out;
}

} // namespace portal
