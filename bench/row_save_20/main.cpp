// Saving one row of the comparison grid of a process with 20 participants:
// a unit price typed for one participant, then the row saved (the checks,
// the recalculation of the row, the write-back and the participant's offer
// total read again). Prints the median time of a save and its ratio to the
// same statements sent alone on bare libpq, as the screen sent them (read
// back from libpq's trace of the screen's connection). Needs the PG*
// environment of bench/run and VELTA_BENCH_DB.
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ScreenReady.h"

#include <QApplication>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kParticipantes = 20;
constexpr int kGravacoes = 20; // one per participant
constexpr int kEsperaMs = 60000;

using testsupport::Connection;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// A process of 20 participants x 40 materials opened today, every
// participant priced and still open, no item from a contract (a contract
// price would stop the save with a message).
int preparaDados()
{
    Connection a(QStringLiteral("postgres"), banco());
    const int numero = a.value("SELECT (velta_demo.gerar_processo(1, 0, current_date, 20, 40, 'linha-20', "
                               "true)).numero_processo")
                           .toInt();
    const QString participantes =
        QStringLiteral("SELECT CF.id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor CF"
                       " JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra"
                       " WHERE C.numero_processo = %1 AND C.ano_processo = extract(year FROM current_date)")
            .arg(numero);
    a.exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_material SET id_contrato_fornecedor_item = NULL"
                          " WHERE id_cotacao_compra_fornecedor IN (%1)")
               .arg(participantes));
    a.exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 0"
                          " WHERE id_cotacao_compra_fornecedor IN (%1)")
               .arg(participantes));
    a.exec("ANALYZE");
    return numero;
}

// One statement as the screen sent it.
struct Comando {
    QByteArray texto;
    std::vector<Oid> tipos;
    std::vector<QByteArray> valores;
    std::vector<bool> nulos;
};

// What libpq traces while it lives, read back as the statements sent:
// each Parse gives a text and its parameter types, the Bind after it the
// values ('...' with non-printable bytes as \xNN; length -1 for Null).
class Rastro {
public:
    explicit Rastro(PGconn *conexao) : m_conexao(conexao), m_arquivo(std::tmpfile())
    {
        PQtrace(m_conexao, m_arquivo);
        PQsetTraceFlags(m_conexao, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    ~Rastro()
    {
        if (m_conexao)
            PQuntrace(m_conexao);
        std::fclose(m_arquivo);
    }
    Rastro(const Rastro &) = delete;
    Rastro &operator=(const Rastro &) = delete;

    std::vector<Comando> comandos()
    {
        PQuntrace(m_conexao);
        m_conexao = nullptr;
        std::fflush(m_arquivo);
        std::rewind(m_arquivo);
        QByteArray t;
        char bloco[4096];
        for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, m_arquivo)) > 0;)
            t.append(bloco, qsizetype(n));
        std::vector<Comando> lista;
        qsizetype i = 0;
        while ((i = t.indexOf("\tParse\t \"\" \"", i)) >= 0) {
            i += 12;
            const qsizetype fim = t.indexOf("\" ", i);
            Comando c;
            c.texto = t.mid(i, fim - i);
            i = fim + 2;
            const int n = inteiro(t, i);
            for (int k = 0; k < n; ++k)
                c.tipos.push_back(Oid(inteiro(t, i)));
            i = t.indexOf("\tBind\t \"\" \"\" ", i);
            if (i < 0)
                throw std::runtime_error("a Parse without its Bind in the trace");
            i += 13;
            const int formatos = inteiro(t, i);
            for (int k = 0; k < formatos; ++k)
                inteiro(t, i);
            const int parametros = inteiro(t, i);
            for (int k = 0; k < parametros; ++k) {
                const int tamanho = inteiro(t, i);
                c.nulos.push_back(tamanho < 0);
                c.valores.push_back(tamanho < 0 ? QByteArray() : valor(t, i, tamanho));
            }
            lista.push_back(std::move(c));
        }
        return lista;
    }

private:
    static int inteiro(const QByteArray &t, qsizetype &i)
    {
        while (t[i] == ' ')
            ++i;
        qsizetype f = i;
        while (f < t.size() && (t[f] == '-' || (t[f] >= '0' && t[f] <= '9')))
            ++f;
        const int v = t.mid(i, f - i).toInt();
        i = f;
        return v;
    }
    static QByteArray valor(const QByteArray &t, qsizetype &i, int tamanho)
    {
        while (t[i] != '\'')
            ++i;
        ++i;
        QByteArray v;
        while (v.size() < tamanho) {
            if (t[i] == '\\' && t[i + 1] == 'x') {
                v.append(char(t.mid(i + 2, 2).toInt(nullptr, 16)));
                i += 4;
            } else {
                v.append(t[i++]);
            }
        }
        ++i; // the closing quote
        return v;
    }

    PGconn *m_conexao;
    std::FILE *m_arquivo;
};

qint64 executaPuro(PGconn *c, const std::vector<Comando> &comandos)
{
    QElapsedTimer relogio;
    relogio.start();
    for (const Comando &cmd : comandos) {
        std::vector<const char *> valores;
        for (size_t i = 0; i < cmd.valores.size(); ++i)
            valores.push_back(cmd.nulos[i] ? nullptr : cmd.valores[i].constData());
        PGresult *r =
            PQexecParams(c, cmd.texto.constData(), int(valores.size()),
                         cmd.tipos.empty() ? nullptr : cmd.tipos.data(), valores.data(), nullptr, nullptr, 0);
        const ExecStatusType s = PQresultStatus(r);
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK)
            throw std::runtime_error(erro);
    }
    return relogio.nsecsElapsed() / 1000;
}

// Types a new unit price for participant n on the first material and saves
// the row; the microseconds the save took.
qint64 grava(TF_CotacaoCompraDetalhe &tela, int n, int vez)
{
    db::Query &q = tela.Q_Material;
    q.first();
    q.edit();
    db::Field &preco = q.field(QStringLiteral("VALOR_UNITARIO_%1").arg(n));
    preco.setValue(preco.asFloat() + (vez % 2 ? 0.25 : -0.25) + 1);
    QElapsedTimer relogio;
    relogio.start();
    q.post();
    return relogio.nsecsElapsed() / 1000;
}

qint64 mediana(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        const int numero = preparaDados();
        std::vector<qint64> tela, puro;
        std::vector<Comando> comandos;
        {
            const testsupport::BuyerSession comprador(banco());
            QStringList erros;
            const testsupport::EscapedErrors escapados(erros);
            TF_CotacaoCompra lista;
            lista.show();
            QCoreApplication::processEvents();
            bool achou = false;
            for (int r = 0; r < lista.Q_Maintable.recordCount() && !achou; ++r) {
                lista.Q_Maintable.setRecNo(r);
                achou = lista.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger() == numero;
            }
            if (!achou)
                throw std::runtime_error("the process is not in the list");
            TF_CotacaoCompraDetalhe &detalhe = *lista.F_CotacaoCompraDetalhe;
            std::string falha;
            testsupport::whenReady(
                detalhe, [&] { lista.B_AlteraClick(); },
                [&] {
                    try {
                        if (detalhe.TotalFornecedores() != kParticipantes)
                            throw std::runtime_error("the process has no 20 participants");
                        // Plans and caches once, like any first save.
                        for (int n = 1; n <= 2; ++n)
                            grava(detalhe, n, n);
                        for (int n = 1; n <= kGravacoes; ++n)
                            tela.push_back(grava(detalhe, n, n + 1));
                        Rastro rastro(comprador.handle());
                        for (int n = 1; n <= kGravacoes; ++n)
                            grava(detalhe, n, n);
                        comandos = rastro.comandos();
                        for (int i = 0; i < 3; ++i)
                            puro.push_back(executaPuro(comprador.handle(), comandos) / kGravacoes);
                    } catch (const std::exception &e) {
                        falha = e.what();
                    }
                },
                kEsperaMs, 1);
            if (!falha.empty())
                throw std::runtime_error(falha);
            if (!erros.isEmpty())
                throw std::runtime_error("the screen reported: " +
                                         erros.join(QLatin1Char('\n')).toStdString());
            if (tela.size() != size_t(kGravacoes) || puro.empty())
                throw std::runtime_error("the screen did not load");
        }
        std::fprintf(stderr, "row_save_20: %.1f statements per save; screen (ms):",
                     double(comandos.size()) / kGravacoes);
        for (qint64 t : tela)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "; bare libpq per save (ms):");
        for (qint64 t : puro)
            std::fprintf(stderr, " %.2f", t / 1000.0);
        std::fprintf(stderr, "\n");
        const qint64 t = mediana(tela), p = mediana(puro);
        std::printf("BENCH row_save_20 %.1f ms ratio=%.2f\n", t / 1000.0,
                    double(t) / double(std::max<qint64>(p, 1)));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_row_save_20: %s\n", e.what());
        return 1;
    }
}
