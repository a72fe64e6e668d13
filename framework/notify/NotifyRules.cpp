/*
 * Text and number helpers that keep no changing state and can be called in any order. An address
 * list goes through divideEmails before EmailValido, whose forbidden characters include ";". Ids
 * held in different numeric types become comparable through textoChave.
 */
#include "framework/notify/NotifyRules.h"

#include "ui/NumberFormat.h"

#include <cmath>

namespace notify {

namespace {
const QString &caracteresProibidos()
{
    static const QString proibidos =
        QStringLiteral(u"àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    return proibidos;
}

bool blankOrControl(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}
} // namespace

bool EmailValido(const QString &email)
{
    if (email.size() < 8 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    const auto borda = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('@'); };
    if (borda(email.front()) || borda(email.back()))
        return false;
    if (email.contains(QLatin1String(".@")) || email.contains(QLatin1String("@.")))
        return false;
    for (const QChar c : email)
        if (caracteresProibidos().contains(c) || blankOrControl(c))
            return false;
    return true;
}

QStringList divideEmails(const QString &lista)
{
    QString semQuebras = lista;
    // Removed before the split, so an address broken over two lines becomes whole; two addresses
    // parted only by a line break run together and fail EmailValido for their two "@".
    semQuebras.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList partes = semQuebras.split(QLatin1Char(';'));
    for (QString &p : partes)
        p = p.trimmed();
    return partes;
}

QString SubstituiVariavelMensagem(const KeyedList<TTag> &tags, QString texto)
{
    // A value may bring in the placeholder of a later tag, which is then replaced too; that of an
    // earlier tag stays.
    for (const auto &item : tags) {
        const QString variavel = item.value.variavel.toString();
        // An empty placeholder would match between every two characters.
        if (variavel.isEmpty())
            continue;
        texto.replace(variavel, item.value.valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

QString tamanhoFormatado(qint64 n)
{
    const QLocale locale;
    // The bounds lie one above the unit: 1048576 bytes is still shown in Kb, as 1024, and 1048577
    // is the first size in Mb.
    if (n >= 1073741825)
        return ui::formatNumber(double(n) / 1073741824.0, QStringLiteral("#.## Gb"), locale);
    if (n >= 1048577)
        return ui::formatNumber(double(n) / 1048576.0, QStringLiteral("#.## Mb"), locale);
    // "0 bytes" for an empty file rather than a bare " bytes".
    if (n <= 1024)
        return ui::formatNumber(double(n), QStringLiteral("0.## bytes"), locale);
    return ui::formatNumber(double(n) / 1024.0, QStringLiteral("#.## Kb"), locale);
}

QString tipoMailLista(int idProcesso)
{
    switch (idProcesso) {
    case 1:
        return QStringLiteral("FI");
    case 2:
        return QStringLiteral("CP");
    default:
        return QStringLiteral("TODOS");
    }
}

QString tipoMailRegistro(int idProcesso)
{
    switch (idProcesso) {
    case 1:
        return QStringLiteral("FI");
    case 2:
        return QStringLiteral("CP");
    default:
        return QStringLiteral("PE");
    }
}

QString textoChave(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double d = valor.toDouble();
        // The limit keeps the cast inside qint64: 15.0 gives "15", while 1.5 takes the line below
        // and gives "1.5".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e18)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return valor.toString();
}

} // namespace notify
