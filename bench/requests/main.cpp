// The request selection of a company with 5,000 pending requests in one
// family and group, from its making to the painted list of those requests
// (median of five),
// and 200 of them added to a process of 10 participants by the dialog's
// "Adicionar" (authority and BRC rules on the server, proposal items, the
// contract step), median of five processes, with the statements it sends.
// Company 2 checks authority rules; the requests' materials carry no
// contract, so that no message box waits for a click during the measure.
// Needs the PG* environment of bench/run and VELTA_BENCH_DB.
#include "purchasing/quotation/U_CotacaoCompraDetalheSolicitacao.h"
#include "support/BuyerSession.h"
#include "support/Measures.h"
#include "support/StatementTrace.h"
#include "support/cluster/Cluster.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kEmpresa = 2;
constexpr int kPendentes = 5000;
constexpr int kIncluidas = 200;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// 5,000 pending requests of the first family/group pair (in the list's order)
// of materials without contract, and five processes of 10 participants.
void prepara(testsupport::Connection &admin)
{
    admin.exec(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS public.bench_selecao (rodada int, numero_processo numeric);
TRUNCATE public.bench_selecao;
GRANT SELECT ON public.bench_selecao TO velta_user;
CREATE TEMP TABLE livres AS
  SELECT m.codigo_material, m.codigo_unidade_medida, m.codigo_familia, m.codigo_grupo
    FROM velta_mat.material m
   WHERE coalesce(m.id_tipo_material_brc, 0) = 0
     AND NOT EXISTS (SELECT 1 FROM velta_mat.contrato_fornecedor_item ci WHERE ci.codigo_material = m.codigo_material)
     AND EXISTS (SELECT 1 FROM velta_ger.alcada_wf_grupo g
                  WHERE g.id_alcada_wf = 1 AND g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo);
CREATE TEMP TABLE materiais AS
  SELECT l.*, row_number() OVER (ORDER BY l.codigo_material) - 1 AS k
    FROM livres l
   WHERE (l.codigo_familia, l.codigo_grupo) = (SELECT codigo_familia, codigo_grupo FROM livres
                                                 ORDER BY codigo_familia, codigo_grupo LIMIT 1);
CREATE TABLE IF NOT EXISTS public.bench_par (codigo_familia numeric, codigo_grupo numeric);
TRUNCATE public.bench_par;
INSERT INTO public.bench_par SELECT codigo_familia, codigo_grupo FROM materiais LIMIT 1;
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, tipo, codigo_material, quantidade,
                                          codigo_unidade_medida, aprovado, data_aprovacao, codigo_funcionario, uso_interno)
SELECT extract(year FROM current_date), 2, 1, m.codigo_material, n, m.codigo_unidade_medida, 'S', current_date,
       (SELECT min(codigo_funcionario) FROM velta_rh.funcionario), 'BENCH SELECAO ' || n
  FROM generate_series(1, 5000) n
  JOIN materiais m ON m.k = n % (SELECT count(*) FROM materiais);
DO $$
DECLARE
  v_numero numeric;
BEGIN
  FOR r IN 1..5 LOOP
    v_numero := nextval('velta_mat.sq_numero_processo_compra');
    INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, descricao, codigo_usuario, codigo_empresa)
    VALUES (extract(year FROM current_date), v_numero, 'BENCH SELECAO', 'MSILVA', 2);
    INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
    VALUES (nextval('velta_mat.sq_cotacao_compra'), extract(year FROM current_date), v_numero);
    INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)
    SELECT c.id_cotacao_compra, f.codigo_fornecedor, row_number() OVER (ORDER BY f.codigo_fornecedor)
      FROM velta_mat.cotacao_compra c
     CROSS JOIN (SELECT codigo_fornecedor FROM velta_mat.fornecedor WHERE situacao = 'A'
                  ORDER BY codigo_fornecedor LIMIT 10) f
     WHERE c.numero_processo = v_numero;
    INSERT INTO public.bench_selecao VALUES (r, v_numero);
  END LOOP;
END $$;
ANALYZE;
)SQL"));
}

// Opened, shown, on the family and group of the 5,000 and painted: the
// requests can be read and chosen from.
void abre(TF_CotacaoCompraDetalheSolicitacao &d, int familia, int grupo)
{
    d.resize(1200, 700);
    d.show();
    db::Query &m = d.Q_Familia_Grupo;
    const int f = m.field(QStringLiteral("CODIGO_FAMILIA")).index();
    const int g = m.field(QStringLiteral("CODIGO_GRUPO")).index();
    for (int r = 0; r < m.recordCount(); ++r)
        if (m.valueAt(r, f).toInt() == familia && m.valueAt(r, g).toInt() == grupo) {
            m.setRecNo(r);
            break;
        }
    d.DBGrid1->viewport()->repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A window left waiting for an answer ends the run instead of holding bench/run.
    QTimer::singleShot(240000, [] {
        std::fprintf(stderr, "bench_requests: still running after 240 s (a message box waiting?)\n");
        std::_Exit(1);
    });
    // A message box met while adding is answered at once and named, so that
    // the figures still come and say what the dialog asked.
    int caixas = 0;
    QTimer respostas;
    respostas.setInterval(5);
    QObject::connect(&respostas, &QTimer::timeout, [&caixas] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        if (caixas++ == 0)
            std::fprintf(stderr, "bench_requests: answered \"%s\"\n", qPrintable(caixa->text()));
        caixa->done(QMessageBox::Ok);
    });
    respostas.start();
    try {
        testsupport::Connection admin(QStringLiteral("postgres"), banco());
        prepara(admin);
        const int ano = admin.value(QStringLiteral("SELECT extract(year FROM current_date)::int")).toInt();
        const int familia = admin.value(QStringLiteral("SELECT codigo_familia FROM public.bench_par")).toInt();
        const int grupo = admin.value(QStringLiteral("SELECT codigo_grupo FROM public.bench_par")).toInt();

        const testsupport::BuyerSession comprador(banco());
        std::vector<qint64> abertura, inclusao;
        int linhas = 0;
        size_t comandos = 0;
        for (int rodada = 1; rodada <= 5; ++rodada) {
            const QVariant processo =
                admin.value(QStringLiteral("SELECT numero_processo FROM public.bench_selecao WHERE rodada = %1")
                                .arg(rodada));
            QElapsedTimer relogio;
            relogio.start();
            TF_CotacaoCompraDetalheSolicitacao d({ano, processo.toLongLong(), kEmpresa}, {});
            abre(d, familia, grupo);
            abertura.push_back(relogio.elapsed());
            db::Query &q = d.Q_Solicitacao_Pendente;
            if (rodada == 1)
                linhas = q.recordCount();

            // The first 200 of the benchmark's requests in the list, chosen as the buyer does.
            QItemSelectionModel *selecao = d.DBGrid1->selectionModel();
            const int uso = q.field(QStringLiteral("USO_INTERNO")).index();
            for (int r = 0, n = 0; r < q.recordCount() && n < kIncluidas; ++r)
                if (q.valueAt(r, uso).toString().startsWith(QLatin1String("BENCH SELECAO"))) {
                    selecao->select(d.DBGrid1->model()->index(r, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    ++n;
                }
            if (!selecao->hasSelection())
                throw std::runtime_error(QStringLiteral("none of the benchmark's requests listed (%1 rows)")
                                             .arg(q.recordCount())
                                             .toStdString());
            testsupport::StatementTrace rastro(comprador.handle());
            relogio.restart();
            d.B_OK->click();
            inclusao.push_back(relogio.elapsed());
            comandos = rastro.statements().size();
            const int anexadas =
                admin
                    .value(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE numero_processo = %1")
                               .arg(processo.toString()))
                    .toInt();
            if (anexadas != kIncluidas)
                throw std::runtime_error(QStringLiteral("expected %1 requests added, got %2")
                                             .arg(kIncluidas)
                                             .arg(anexadas)
                                             .toStdString());
        }
        if (linhas < kPendentes)
            throw std::runtime_error("fewer requests listed than pending");
        std::fprintf(stderr, "requests: %d requests listed; opening (ms):", linhas);
        for (qint64 t : abertura)
            std::fprintf(stderr, " %lld", static_cast<long long>(t));
        std::fprintf(stderr, "; adding 200 (ms):");
        for (qint64 t : inclusao)
            std::fprintf(stderr, " %lld", static_cast<long long>(t));
        std::fprintf(stderr, "; %zu statements per adding (list reopened included)\n", comandos);
        std::printf("BENCH request_selection_5k %lld ms\n", static_cast<long long>(testsupport::median(abertura)));
        std::printf("BENCH add_requests_200 %lld ms\n", static_cast<long long>(testsupport::median(inclusao)));
        std::printf("BENCH add_requests_200_statements %zu statements\n", comandos);
        if (caixas > 0)
            std::fprintf(stderr, "requests: %d message boxes answered during the measure\n", caixas);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_requests: %s\n", e.what());
        return 1;
    }
}
