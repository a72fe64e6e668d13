// Client of the supplier portal's token service: one blocking HTTP GET with
// basic authentication whose answer is the participant's token wrapped in
// one delimiter character on each side. The credentials are installation
// settings (environment or settings file), never program text or rows.
#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

namespace velta {

struct CredenciaisProcessoWeb {
    QString usuario;
    QString senha;
    int tempoLimiteMs = 20000; // the whole request, connection included
};

// The installation's settings for the token service. The environment
// (VELTA_PROCESSO_WEB_USUARIO, VELTA_PROCESSO_WEB_SENHA) wins over the
// settings file: the file VELTA_SETTINGS names, else "CompraSuprimentos.ini"
// beside the host program, section [ProcessoWeb] with usuario, senha and
// tempo_limite (seconds). A password in a file that others may read is
// ignored, as libpq ignores such a password file.
CredenciaisProcessoWeb CredenciaisServicoToken();

// The settings file as CredenciaisServicoToken looks for it.
QString ArquivoConfiguracaoInstalacao();

// Sends the GET and returns the body of a 2xx answer. Throws velta::Error
// with a technical text on a network error, a time-out or any other status.
QByteArray ConsultaServicoToken(const QUrl &url, const CredenciaisProcessoWeb &credenciais);

// The token inside the answer: the body without its first and last
// character. Throws velta::Error when there is nothing between them.
QString TokenDaResposta(const QByteArray &resposta);

// The service address followed directly by the participant's ID, which is
// percent-encoded so that it can only ever be a value of the address.
QUrl EnderecoServicoToken(const QString &urlServico, const QString &idCotacaoCompraFornecedor);

// The participant's token: the service's answer for the participant's ID,
// asked with the installation's credentials. Throws velta::Error with a
// technical text when the service fails.
QString TokenParticipante(const QString &urlServico, const QString &idCotacaoCompraFornecedor);

} // namespace velta
