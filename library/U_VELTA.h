// Small database services every screen shares: audit log, company and user
// data, configuration values, keyed look-ups, sequences, key lists, SQL block
// switching, re-sorting and the unsaved-changes test. Each routine works on a
// throw-away query of the shared connection.
#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QWidget;

// The connection all routines use ("Data_Base").
db::Database &Database1();

// Audit switch: off until the first list screen is created.
void SetAuditoriaLigada(bool on);
bool AuditoriaLigada();

void GravaLog(const QString &texto, const QString &acao, const QString &form);
bool PermiteAcao(const QString &acao, const QString &form);
QString NomeEmpresa(double codigo);
std::optional<QImage> LogotipoEmpresa();
QString UsuarioAtual();
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &chave, const QString &condicao = {});
std::unique_ptr<db::Params> BuscaValores(const QString &tabela, const QString &colunas,
                                         const QString &colunaChave, const QVariant &chave,
                                         const QString &condicao = {});
QVariant ValorConfig(const QString &coluna);
QVariant EmpresaAtual();
double ProximoSequencial(const QString &sequencia);
void HabilitaControles(QWidget *container, bool habilita);
QDateTime DataHoraServidor();
bool RegistroAlterado(db::Query *dataset);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant &valor);
QString SubstituiTexto(const QString &texto, const QString &procura, const QString &troca);
void AlternaBlocoSQL(db::Query &query, const QStringList &blocos, bool habilita);
db::Query &AbreConsulta(std::unique_ptr<db::Query> &query, const QString &sql);
int EntidadeAtiva(double idEntidade);
QVariant Iif(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
// Re-sorts the query behind a grid by the clicked column's field
// (library/Reordenacao.h); a statement the server refuses is put back.
void OrdenaPorColuna(db::Query &query, const QString &campo);
QString LeParametrosSessao();

// The text rewrite behind AlternaBlocoSQL.
QString AlternaBlocoSQLTexto(QString texto, const QStringList &blocos, bool habilita);
