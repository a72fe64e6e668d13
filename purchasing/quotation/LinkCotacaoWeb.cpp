/*
 * Fetches a participant's token from the token service over HTTP, blocking the caller until the
 * answer, an error or the time limit. TokenParticipante() is the whole path: build the address,
 * read the credentials, send the request, cut the token out of the answer. The request and the
 * parsing throw Error when they fail, so a returned token is never empty.
 */
#include "purchasing/quotation/LinkCotacaoWeb.h"

#include "library/Abort.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>

#include <memory>

namespace velta {

namespace {

// Only the read bits for group and others matter: mode 640 gives true, 600 gives false.
bool legivelPorOutros(const QString &arquivo)
{
    const QFileDevice::Permissions p = QFileInfo(arquivo).permissions();
    return p & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

QString variavel(const char *nome)
{
    return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : QString();
}

} // namespace

// Follows the same rule as the portal's settingsFile(); a variable set to nothing counts as not
// set.
QString ArquivoConfiguracaoInstalacao()
{
    const QString indicado = variavel("VELTA_SETTINGS");
    if (!indicado.isEmpty())
        return indicado;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CompraSuprimentos.ini"));
}

// The file is read first and the environment replaces user and password, even with an empty value.
// The time limit comes from the file alone, in seconds: 2.5 becomes 2500 ms, and a missing,
// unreadable or non-positive one leaves the default.
CredenciaisProcessoWeb CredenciaisServicoToken()
{
    CredenciaisProcessoWeb c;
    const QString arquivo = ArquivoConfiguracaoInstalacao();
    if (QFileInfo::exists(arquivo)) {
        QSettings s(arquivo, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("ProcessoWeb"));
        c.usuario = s.value(QStringLiteral("usuario")).toString();
        if (s.contains(QStringLiteral("senha"))) {
            if (legivelPorOutros(arquivo))
                qWarning("%s: password ignored, the file may be read by other users (chmod 600)",
                         qPrintable(arquivo));
            else
                c.senha = s.value(QStringLiteral("senha")).toString();
        }
        bool ok = false;
        const double segundos = s.value(QStringLiteral("tempo_limite")).toDouble(&ok);
        if (ok && segundos > 0)
            c.tempoLimiteMs = int(segundos * 1000);
    }
    if (qEnvironmentVariableIsSet("VELTA_PROCESSO_WEB_USUARIO"))
        c.usuario = variavel("VELTA_PROCESSO_WEB_USUARIO");
    if (qEnvironmentVariableIsSet("VELTA_PROCESSO_WEB_SENHA"))
        c.senha = variavel("VELTA_PROCESSO_WEB_SENHA");
    return c;
}

// The id is appended directly, so the service address must already end in its separator. Encoding
// keeps an id such as "a/b" in one path segment, as "a%2Fb". Strict parsing turns a malformed
// address into an invalid QUrl, which ConsultaServicoToken() refuses.
QUrl EnderecoServicoToken(const QString &urlServico, const QString &idCotacaoCompraFornecedor)
{
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(idCotacaoCompraFornecedor.trimmed()));
    return QUrl(urlServico.trimmed() + id, QUrl::StrictMode);
}

QByteArray ConsultaServicoToken(const QUrl &url, const CredenciaisProcessoWeb &credenciais)
{
    if (!url.isValid() || url.isRelative())
        throw Error(QStringLiteral("token service: invalid address"));
    // Declared before the reply so that it outlives it: the manager is the reply's parent and
    // would otherwise delete it before the unique_ptr does.
    QNetworkAccessManager rede;
    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
    pedido.setRawHeader("Accept", "text/html, */*");
    // Sent with the first request, as the service expects, not after a challenge.
    const QByteArray par = (credenciais.usuario + QLatin1Char(':') + credenciais.senha).toUtf8();
    pedido.setRawHeader("Authorization", "Basic " + par.toBase64());
    // This limit concerns a stalled transfer and starts over when bytes arrive; the timer below
    // bounds the whole wait.
    pedido.setTransferTimeout(credenciais.tempoLimiteMs);

    std::unique_ptr<QNetworkReply> resposta(rede.get(pedido));
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    bool esgotado = false;
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        // Set before abort(), which finishes the reply and ends the loop, so that the check
        // afterwards can tell the time limit from other failures.
        esgotado = true;
        resposta->abort();
    });
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    limite.start(credenciais.tempoLimiteMs);
    // A quit() that comes before exec() has no effect, so waiting on a reply already finished
    // would last until the time limit.
    if (!resposta->isFinished())
        // The user must not act on the screen while it waits for the answer.
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();

    if (esgotado)
        throw Error(QStringLiteral("token service: no answer within %1 ms").arg(credenciais.tempoLimiteMs));
    // Stays 0 when no HTTP answer came, as with a refused connection, and is then rejected too.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (resposta->error() != QNetworkReply::NoError || status < 200 || status > 299)
        throw Error(QStringLiteral("token service: HTTP %1 %2").arg(status).arg(resposta->errorString()));
    return resposta->readAll();
}

QString TokenDaResposta(const QByteArray &resposta)
{
    const QString texto = QString::fromUtf8(resposta);
    if (texto.size() < 3)
        throw Error(QStringLiteral("token service: answer without a token"));
    // Drops the first and last characters, whatever they are: "[abc]" gives "abc". The length
    // check above leaves at least one character between them.
    return texto.mid(1, texto.size() - 2);
}

// Credentials are looked up on each call, not kept between calls.
QString TokenParticipante(const QString &urlServico, const QString &idCotacaoCompraFornecedor)
{
    return TokenDaResposta(
        ConsultaServicoToken(EnderecoServicoToken(urlServico, idCotacaoCompraFornecedor), CredenciaisServicoToken()));
}

} // namespace velta
