// Sending purchase orders from the process list: the dialog's rows, ticks
// and formats, the e-mailed orders queued with their PDF and the request
// documents meant for suppliers (this process's only, within the company's
// limit, under plain names) and marked sent with their message, every
// refusal leaving the order unsent, the printed orders previewed and sent
// only when printed, and the purchase-order report itself.
#include "framework/print/U_Preview.h"
#include "report/preview.h"
#include "library/U_Datamodule_Library.h"
#include "library/PrivateFiles.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/RelatorioOrdemCompra.h"
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraEnviarOrdemCompra.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "support/pdf/pdftools.h"
#include "ui/DataGrid.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <optional>

using testsupport::ModalDriver;

namespace {

// Creates the folder if needed, since QPixmap::save and QFile::copy don't make missing
// directories. The path comes back without a trailing slash, so callers append "/name.png".
QString pastaImagens()
{
    // VELTA_SCREENSHOTS has to expand to a string literal, as QStringLiteral takes nothing else.
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    return pasta;
}

// The rows of the dialog as text: order, format, tick.
QStringList linhas(TF_CotacaoCompraEnviarOrdemCompra &d)
{
    QStringList out;
    // Reading the rows moves the dataset's own cursor and leaves it past the last row; nothing
    // puts the earlier position back. A ticked printed order comes out as "Impresso 1", an
    // unticked one as "Impresso 0".
    for (d.Q_Fornecedor.first(); !d.Q_Fornecedor.eof(); d.Q_Fornecedor.next())
        out << d.Q_Fornecedor.field(QStringLiteral("FORMA_ENVIO")).asString() + QLatin1Char(' ') +
                   d.Q_Fornecedor.field(QStringLiteral("ENVIAR_ORDEM")).asString();
    return out;
}

// Ticks exactly the rows whose format is in `formatos`.
void marca(TF_CotacaoCompraEnviarOrdemCompra &d, const QStringList &formatos)
{
    // Rows outside the list are written with 0 rather than skipped, so earlier ticks don't survive
    // and marca(d, {}) clears the whole grid.
    for (d.Q_Fornecedor.first(); !d.Q_Fornecedor.eof(); d.Q_Fornecedor.next()) {
        // Each row gets its own edit and post, so the tick is stored before next() moves on and
        // before the Send button reads the rows.
        d.Q_Fornecedor.edit();
        d.Q_Fornecedor.field(QStringLiteral("ENVIAR_ORDEM"))
            .setValue(formatos.contains(d.Q_Fornecedor.field(QStringLiteral("FORMA_ENVIO")).asString()) ? 1 : 0);
        d.Q_Fornecedor.post();
    }
}

} // namespace

// The tests share one database, one generated process and one session, all made in initTestCase.
// Qt Test calls init and cleanup around each test function and around each row of a data-driven
// one, so a test may change sent marks, queue and template settings and leave them to init, but
// must itself undo other changes, such as the active language.
class TestEnvioOrdemCompra : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dialogoDaLista();
    void emailComAnexos();
    // Qt Test takes this slot as the source of rows for recusasDeixamNaoEnviada and doesn't run it
    // as a test; the "_data" suffix makes the link.
    void recusasDeixamNaoEnviada_data();
    void recusasDeixamNaoEnviada();
    void impressasSoQuandoImpressas();
    void relatorio();
    void relatorioEmEspanhol();

private:
    // Goes through m_sessao, so it works only between the emplace in initTestCase and the reset in
    // cleanupTestCase. The same holds for valor and coluna.
    void admin(const QString &sql) const { m_sessao->admin(sql); }
    QVariant valor(const QString &sql) const { return m_sessao->value(sql); }
    // One string per row, its columns joined by '|'; a query of one column gives the plain values.
    QStringList coluna(const QString &sql) const
    {
        QStringList out;
        for (const QStringList &r : m_sessao->rows(sql))
            out << r.join(QLatin1Char('|'));
        return out;
    }
    // Returns the list with its cursor on the test process, or null when the search didn't bring
    // that process.
    std::unique_ptr<TF_CotacaoCompra> abreLista();
    // Opens the dialog from the list's button and hands it to `passo`.
    // `seguintes` adds the steps of the windows the dialog opens.
    void noDialogo(const std::function<void(TF_CotacaoCompraEnviarOrdemCompra &)> &passo,
                   const std::function<void(ModalDriver &)> &seguintes);
    // One entry per order, in order number. An order sent today reads "1 true", one with a send
    // date of another day "1 false", and one never sent "0 -", because the comparison with a null
    // date is null and coalesce turns it into '-'.
    QStringList enviadas() const
    {
        return coluna(QStringLiteral("SELECT enviada || ' ' || coalesce((data_envio::date = current_date)::text, '-')"
                                     "  FROM velta_mat.ordem_compra WHERE numero_processo = %1"
                                     " ORDER BY numero_ordem_compra")
                          .arg(m_numero));
    }

    // Optional because the session can only be built once initTestCase has created the database,
    // and so that cleanupTestCase can end it at a chosen moment.
    std::optional<testsupport::BuyerSession> m_sessao;
    // Collects into m_erros, which the tests expect to be empty at their end. m_erros is declared
    // later and would be destroyed first, so this collector has to be reset in cleanupTestCase
    // while the list still exists.
    std::optional<testsupport::EscapedErrors> m_escapados;
    QStringList m_erros;
    int m_ano = 0, m_numero = 0;
    // Number of orders of the process. Expected lists are built from it, so the tests don't depend
    // on how many orders the generator made, as long as there are two.
    int m_ordens = 0;
};

void TestEnvioOrdemCompra::initTestCase()
{
    // The process is generated before the session opens, and its result is kept in a table so that
    // its year and number can be read back below.
    const QString banco = testsupport::freshDatabase(QStringLiteral("envio_ordem_compra"));
    testsupport::adminExec(banco, QStringLiteral("CREATE TABLE public.processo_teste AS"
                                                 " SELECT (velta_demo.gerar_processo(1, 4, current_date, 4, 8,"
                                                 "         'envio-oc')).*"));
    m_sessao.emplace(banco);
    m_escapados.emplace(m_erros);
    m_ano = valor(QStringLiteral("SELECT ano_processo FROM public.processo_teste")).toInt();
    m_numero = valor(QStringLiteral("SELECT numero_processo FROM public.processo_teste")).toInt();
    m_ordens = valor(QStringLiteral("SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = %1")
                         .arg(m_numero))
                   .toInt();
    // Two orders are the least the tests can work with: the first is the printed one, and the
    // second goes by e-mail and carries the request documents. A failure here ends the setup
    // before the data below is inserted.
    QVERIFY2(m_ordens >= 2, "the process needs two orders at least");
    // The first order's supplier receives it printed, the others by e-mail
    // (one of them through the portal, which e-mails orders all the same).
    admin(QStringLiteral(
              "UPDATE velta_mat.cotacao_compra_fornecedor cf SET formato_envio = x.formato"
              "  FROM (SELECT o.codigo_fornecedor,"
              "               CASE row_number() OVER (ORDER BY o.numero_ordem_compra) WHEN 1 THEN 'I' WHEN 2 THEN 'W'"
              "                    ELSE 'E' END AS formato"
              "          FROM velta_mat.ordem_compra o WHERE o.numero_processo = %1) x,"
              "       velta_mat.cotacao_compra c"
              " WHERE c.id_cotacao_compra = cf.id_cotacao_compra AND c.numero_processo = %1"
              "   AND cf.codigo_fornecedor = x.codigo_fornecedor")
              .arg(m_numero));
    // Purchase addresses of the suppliers with orders.
    admin(QStringLiteral("INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail)"
                         " SELECT DISTINCT f.id_entidade, 'pedidos' || f.codigo_fornecedor || '@fornecedor.com.br', 'CP'"
                         "   FROM velta_mat.ordem_compra o JOIN velta_mat.fornecedor f USING (codigo_fornecedor)"
                         "  WHERE o.numero_processo = %1 ON CONFLICT DO NOTHING")
              .arg(m_numero));
    // Documents of the second order's requests: one to send, one under a
    // path-like name, one too large for the company's 1 MB, one internal.
    admin(QStringLiteral("UPDATE velta_mat.parametro_materiais SET tamanho_maximo_anexo = 1 WHERE codigo_empresa = 1"));
    // All four documents hang on one request of the second order (OFFSET 1). The repeated text is
    // 1,100,000 bytes, above the 1,048,576 of 1 MB. QString::arg replaces each %1 with the process
    // number and leaves "%PDF" alone, since a place marker needs a digit after the percent sign.
    // The path-like name mixes backslashes and a slash, so both separators are put to the test.
    admin(QStringLiteral(
              "INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo,"
              "                                                 anexo, enviar_fornecedor)"
              " SELECT s.ano_solicitacao, s.numero_solicitacao, a.nome, a.bytes, a.enviar"
              "   FROM (SELECT s.* FROM velta_mat.solicitacao_compra s"
              "           JOIN velta_mat.item_compra i ON i.codigo_material = s.codigo_material"
              "           JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)"
              "          WHERE s.numero_processo = %1 AND o.numero_processo = %1"
              "            AND o.numero_ordem_compra = (SELECT numero_ordem_compra FROM velta_mat.ordem_compra"
              "                                          WHERE numero_processo = %1 ORDER BY 1 OFFSET 1 LIMIT 1)"
              "          ORDER BY s.numero_solicitacao LIMIT 1) s"
              "  CROSS JOIN (VALUES ('especificacao.pdf', convert_to('%PDF-1.4 especificacao', 'UTF8'), 1),"
              "                     ('..\\..\\pasta/desenho tecnico.dwg', convert_to('desenho', 'UTF8'), 1),"
              "                     ('grande.pdf', convert_to(repeat('x', 1100000), 'UTF8'), 1),"
              "                     ('interno.txt', convert_to('interno', 'UTF8'), 0)) a(nome, bytes, enviar)")
              .arg(m_numero));
    // A request of last year in this process (its document goes) and one of
    // another process of the same material (its document never does).
    admin(QStringLiteral(
              "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, codigo_material, quantidade,"
              "       aprovado, ano_processo, numero_processo)"
              " SELECT %2 + d, 1, i.codigo_material, 1, 'S', p.ano_processo, p.numero_processo"
              "   FROM (SELECT i.codigo_material FROM velta_mat.item_compra i"
              "           JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)"
              "          WHERE o.numero_processo = %1 ORDER BY o.numero_ordem_compra, i.codigo_material"
              "         OFFSET (SELECT count(*) FROM velta_mat.item_compra i JOIN velta_mat.ordem_compra o"
              "                   USING (ano_ordem_compra, numero_ordem_compra)"
              "                  WHERE o.numero_processo = %1 AND o.numero_ordem_compra = (SELECT min(numero_ordem_compra)"
              "                        FROM velta_mat.ordem_compra WHERE numero_processo = %1)) LIMIT 1) i"
              "  CROSS JOIN (VALUES (-1, %1), (0, (SELECT min(numero_processo) FROM velta_mat.processo_compra"
              "                                    WHERE numero_processo <> %1))) x(d, n)"
              "   JOIN velta_mat.processo_compra p ON p.numero_processo = x.n;"
              "INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo,"
              "       anexo, enviar_fornecedor)"
              " SELECT s.ano_solicitacao, s.numero_solicitacao,"
              "        CASE WHEN s.numero_processo = %1 THEN 'ano_anterior.pdf' ELSE 'outro_processo.pdf' END,"
              "        convert_to('outro', 'UTF8'), 1"
              "   FROM velta_mat.solicitacao_compra s"
              "  WHERE s.numero_solicitacao > (SELECT max(numero_solicitacao) - 2 FROM velta_mat.solicitacao_compra)")
              .arg(m_numero)
              .arg(m_ano));
}

void TestEnvioOrdemCompra::cleanupTestCase()
{
    // Reset in the reverse order of creation, the error collector before the session.
    m_escapados.reset();
    m_sessao.reset();
}

void TestEnvioOrdemCompra::init()
{
    // Cleared in place, because m_escapados was given this very list; the same object serves all
    // the tests.
    m_erros.clear();
    ModalDriver::problems() = 0;
    // Logs in again before each test and each data row, because the last refusal row switches the
    // session to another user.
    m_sessao->loginAs(QStringLiteral("msilva"));
    // Orders go back to unsent, so a test sees only the marks it causes itself, whatever ran
    // before it.
    admin(QStringLiteral("UPDATE velta_mat.ordem_compra SET enviada = 0, data_envio = NULL WHERE numero_processo = %1")
              .arg(m_numero));
    // The queue starts empty, which lets the tests compare the count with zero and take the lowest
    // id as the first message of their own run.
    admin(QStringLiteral("DELETE FROM velta.notificacao"));
    // Puts back the three settings that the refusal rows break one at a time: the company's
    // template, the sender's address and the link from template 3 to notification process 2. The
    // country code isn't among them, so the Spanish test restores that itself.
    admin(QStringLiteral("UPDATE velta_mat.parametro_materiais SET id_auto_texto_ordem_compra = 3 WHERE codigo_empresa = 1;"
                         "UPDATE velta.processo_notificacao SET remetente_default = 'compras@serraverde.com.br'"
                         " WHERE id_processo_notificacao = 2;"
                         "UPDATE velta.auto_texto SET id_processo_notificacao = 2 WHERE id_auto_texto = 3"));
}

void TestEnvioOrdemCompra::cleanup()
{
    // Also runs after a failed test. The counter is shared by all ModalDriver objects and was
    // zeroed in init, so what is counted here belongs to the test just run.
    QCOMPARE(ModalDriver::problems(), 0);
}

std::unique_ptr<TF_CotacaoCompra> TestEnvioOrdemCompra::abreLista()
{
    auto l = std::make_unique<TF_CotacaoCompra>();
    l->resize(1280, 700);
    l->show();
    // Lets the events posted by show() be handled before the filters are touched.
    QCoreApplication::processEvents();
    for (QCheckBox *c : l->Panel_Filtro->findChildren<QCheckBox *>()) {
        // Without the blocker each setChecked that changes a box would emit its signals and could
        // set off the form's own handlers. The filters are set silently and the search runs once,
        // from the button's click.
        const QSignalBlocker semClique(c);
        c->setChecked(c == l->ckbAprovado || c == l->ckbAguardandoRecebimento);
    }
    // initTestCase generates the process with current_date. The range reaches one day past today,
    // so the process still falls inside it if midnight passes during the run.
    l->cxDateEdit1->setDate(QDate::currentDate().addDays(-5));
    l->cxDateEdit2->setDate(QDate::currentDate().addDays(1));
    l->B_Localiza->click();
    // Record numbers start at 0 here. The loop stops with the cursor on the wanted process, and
    // that position matters, since the dialog is opened from the list's current row.
    for (int r = 0; r < l->Q_Maintable.recordCount(); ++r) {
        l->Q_Maintable.setRecNo(r);
        if (l->Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger() == m_numero)
            return l;
    }
    return nullptr;
}

void TestEnvioOrdemCompra::noDialogo(const std::function<void(TF_CotacaoCompraEnviarOrdemCompra &)> &passo,
                                     const std::function<void(ModalDriver &)> &seguintes)
{
    // A failing QVERIFY in this method returns from the method only. The failure is recorded, but
    // the calling test goes on with its own checks.
    ModalDriver script;
    auto l = abreLista();
    QVERIFY(l);
    QVERIFY(l->b_EnviarOrdemCompra->isEnabled());
    QVERIFY(l->EnviarOC1->isEnabled());
    // Tells whether the step got to its end. A failed cast returns from the lambda before this is
    // set, and if the dialog never opened it stays false too. A QVERIFY failing inside passo
    // leaves only passo, so the dialog is still closed and the list isn't left waiting.
    bool rodou = false;
    script.on(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"), [&](QWidget *w) {
        auto *d = qobject_cast<TF_CotacaoCompraEnviarOrdemCompra *>(w);
        QVERIFY(d);
        passo(*d);
        rodou = true;
        d->close();
    });
    // The dialog's step is registered first and those of its message boxes or preview after it, in
    // the order the windows open. All must be in place before the click, which doesn't come back
    // until the dialog has been closed.
    seguintes(script);
    l->b_EnviarOrdemCompra->click();
    QVERIFY(rodou);
    // Fails when a window that was announced never appeared, for example a warning the dialog
    // should have shown.
    QVERIFY(script.finished());
    // The list is read again once the dialog is gone.
    QCOMPARE(l->Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger(), m_numero);
}

// The rows, the format each order goes by, the ticks, "Select all" and the
// refusal with nothing ticked; the dialog seen in two languages.
void TestEnvioOrdemCompra::dialogoDaLista()
{
    // Marks the last order as sent before the dialog opens, to show that such an order is listed
    // but comes unticked.
    admin(QStringLiteral("UPDATE velta_mat.ordem_compra SET enviada = 1, data_envio = current_date"
                         " WHERE numero_processo = %1 AND numero_ordem_compra = (SELECT max(numero_ordem_compra)"
                         "   FROM velta_mat.ordem_compra WHERE numero_processo = %1)")
              .arg(m_numero));
    // Filled through the pointer given to ModalDriver::press when the message box is answered. It
    // lives outside the lambdas because one writes it and the other reads it.
    QString aviso;
    noDialogo(
        [&](TF_CotacaoCompraEnviarOrdemCompra &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Enviar Orden(s) de Compra"));
            QCOMPARE(d.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
            QCOMPARE(d.cmbRemetente->itemText(0), QStringLiteral("compras@serraverde.com.br"));
            // With four orders this becomes "Impresso 1", "Web 1", "E-Mail 1", "E-Mail 0". With
            // only two the loop adds nothing and the last entry is "Web 0".
            QStringList esperado{QStringLiteral("Impresso 1"), QStringLiteral("Web 1")};
            for (int i = 2; i < m_ordens; ++i)
                esperado << QStringLiteral("E-Mail 1");
            esperado.last().replace(QStringLiteral(" 1"), QStringLiteral(" 0")); // sent before
            QCOMPARE(linhas(d), esperado);
            QCOMPARE(d.DBTVFornecedor->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Formato Envio"));
            QVERIFY(d.grab().save(pastaImagens() + "/enviar_ordem_compra_pt.png"));

            d.b_SelecionarTodos->click();
            // "Select all" takes the order already sent as well, so no row may still end in " 0".
            QVERIFY(!linhas(d).join(',').contains(QStringLiteral(" 0")));
            marca(d, {});
            d.b_Enviar->click();
            // Can be compared right after the click, because the click returns only once the
            // message box has been answered.
            QCOMPARE(aviso, QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"));

            // The language changes while the dialog is open, so the picture shows an existing
            // window being retranslated. It goes back to Portuguese below, because the language is
            // shared by the whole program and the later tests compare Portuguese texts.
            DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::English);
            QCoreApplication::processEvents();
            QVERIFY(d.grab().save(pastaImagens() + "/enviar_ordem_compra_en.png"));
            DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::Portuguese);
        },
        [&](ModalDriver &script) { script.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &aviso)); });
    QCOMPARE(m_erros, QStringList());
    // Neither the refusal nor the ticking may put a message in the queue.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta.notificacao")).toInt(), 0);
}

// The e-mailed orders: one message per order, the template's tags filled,
// the order's PDF and its requests' documents meant for suppliers (a name
// reduced to a plain one, a request of last year's, the one over the limit
// left out with the warning, the internal one and another process's never), each order
// marked sent; the printed one, not ticked, stays unsent.
void TestEnvioOrdemCompra::emailComAnexos()
{
    QString pergunta, aviso;
    noDialogo(
        [&](TF_CotacaoCompraEnviarOrdemCompra &d) {
            // Only the first order goes by print and stays unticked; the second (Web) and the rest
            // (E-Mail) are sent.
            marca(d, {QStringLiteral("E-Mail"), QStringLiteral("Web")});
            d.b_Enviar->click();
        },
        [&](ModalDriver &script) {
            // Both steps wait for the same window name, so their order decides which text goes
            // where: the question is answered with Yes first, then the warning with Ok.
            script.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Yes, &pergunta));
            script.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &aviso));
        });
    QCOMPARE(m_erros, QStringList());
    QCOMPARE(pergunta, QStringLiteral("Deseja enviar o E-Mail para todos os fornecedores selecionados ?"));
    // Only the beginning is compared, since the text goes on with the number of the request, which
    // the test doesn't fix. The lines of the message are parted by a carriage return.
    QVERIFY2(aviso.startsWith(QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo 1 Mb.\r"
                                             "Os Arquivos abaixo não serão anexados.\rArquivo: grande.pdf Solicitação: ")),
             qPrintable(aviso));

    // With four orders: "0 -" for the printed one, then three times "1 true", that is, sent and
    // dated today.
    QStringList esperado{QStringLiteral("0 -")};
    for (int i = 1; i < m_ordens; ++i)
        esperado << QStringLiteral("1 true");
    QCOMPARE(enviadas(), esperado);

    // Message per order, in order, as queued.
    const QList<QStringList> filas = m_sessao->rows(QStringLiteral(
        "SELECT n.chave = (o.ano_ordem_compra::text || o.numero_ordem_compra::text), n.tabela, n.remetente,"
        "       position('pedidos' || o.codigo_fornecedor || '@fornecedor.com.br' IN n.destinatario) > 0,"
        "       n.assunto = 'Ordem de Compra ' || o.ano_ordem_compra || '/' || o.numero_ordem_compra || ' - '"
        "                   || e.razao_social,"
        "       position('<' IN n.mensagem) = 0, n.usuario_criacao, n.id_processo_notificacao, n.codigo_empresa,"
        "       (SELECT string_agg(a.nome_arquivo, ',' ORDER BY a.id_notificacao_anexo) FROM velta.notificacao_anexo a"
        "         WHERE a.id_notificacao = n.id_notificacao)"
        "  FROM velta.notificacao n"
        "  JOIN velta_mat.ordem_compra o ON n.chave = o.ano_ordem_compra::text || o.numero_ordem_compra::text"
        "  JOIN velta_fis.empresa e ON e.codigo_empresa = o.codigo_empresa"
        " ORDER BY o.numero_ordem_compra"));
    // One message for each order but the printed one. The join rebuilds the key as year followed
    // by number with nothing between them, so order 15 of 2024 would be "202415".
    QCOMPARE(filas.size(), m_ordens - 1);
    for (int i = 0; i < filas.size(); ++i) {
        const QStringList &f = filas[i];
        // PostgreSQL gives its booleans as "t": key, recipient, subject, and a body without '<',
        // so no template tag was left unfilled. The user is expected in capitals although the
        // login was made with "msilva".
        QCOMPARE(f.mid(0, 9), (QStringList{"t", "VELTA_MAT.ORDEM_COMPRA", "compras@serraverde.com.br", "t", "t", "t",
                                           "MSILVA", "2", "1"}));
        // Index 0 is the process's second order, the one whose requests carry documents; the other
        // orders go with their PDF alone. The names are listed in the order they were attached,
        // the order's PDF in front, and "..\..\pasta/desenho tecnico.dwg" is cut down to its last
        // part.
        QCOMPARE(f[9], i == 0 ? QStringLiteral("ORDEM_COMPRA.PDF,ano_anterior.pdf,especificacao.pdf,desenho tecnico.dwg")
                              : QStringLiteral("ORDEM_COMPRA.PDF"));
    }
    // The body lists what went; the PDF is the order.
    QVERIFY(valor(QStringLiteral("SELECT mensagem FROM velta.notificacao ORDER BY id_notificacao LIMIT 1"))
                .toString()
                .contains(QStringLiteral("Anexos: ORDEM_COMPRA.PDF; ano_anterior.pdf; especificacao.pdf; desenho tecnico.dwg")));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("oc.pdf"));
    {
        // The inner block closes the file, and so flushes it, before pdftools reads it from disk.
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The attachment travels as hexadecimal text and is turned back into bytes here. The
        // lowest message id is taken to be the second order's mail, the first one queued, as the
        // number compared below is that of the second order.
        f.write(QByteArray::fromHex(valor(QStringLiteral(
                                              "SELECT encode(a.anexo, 'hex') FROM velta.notificacao_anexo a"
                                              " JOIN velta.notificacao n USING (id_notificacao)"
                                              " WHERE a.nome_arquivo = 'ORDEM_COMPRA.PDF' ORDER BY n.id_notificacao LIMIT 1"))
                                        .toByteArray()));
    }
    const QString texto = pdftools::pages(pdf).join(QLatin1Char('\n'));
    const QString segunda = valor(QStringLiteral("SELECT ano_ordem_compra || '/' || numero_ordem_compra"
                                                 "  FROM velta_mat.ordem_compra WHERE numero_processo = %1"
                                                 " ORDER BY numero_ordem_compra OFFSET 1 LIMIT 1")
                                      .arg(m_numero))
                                .toString();
    QVERIFY2(texto.contains(QStringLiteral("Ordem de Compra Nº")) && texto.contains(segunda), qPrintable(texto));
    // Nothing of the files stays in the private folder.
    QCOMPARE(QDir(velta::PrivateFiles::folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestEnvioOrdemCompra::recusasDeixamNaoEnviada_data()
{
    // Names and types of these columns must match the QFETCH lines of the test, which look them up
    // by name.
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("avisos"); // warnings of files left out, before the refusal
    // Each row breaks one setting with its SQL; init repairs it before the next row. The three
    // rows about settings expect no warning of files left out, so these refusals come before the
    // documents are looked at.
    QTest::newRow("sem auto texto")
        << "UPDATE velta_mat.parametro_materiais SET id_auto_texto_ordem_compra = NULL WHERE codigo_empresa = 1"
        << "msilva"
        << QStringList{"ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros "
                       "Materiais. Por favor verifique."} << 0;
    // The template still exists but belongs to process 1 instead of 2, and this gives the message
    // about a missing notification process.
    QTest::newRow("auto texto de outro processo")
        << "UPDATE velta.auto_texto SET id_processo_notificacao = 1 WHERE id_auto_texto = 3" << "msilva"
        << QStringList{"ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique."} << 0;
    // The sender is a single blank, not null, so a blank address has to count as a missing one.
    QTest::newRow("sem remetente")
        << "UPDATE velta.processo_notificacao SET remetente_default = ' ' WHERE id_processo_notificacao = 2"
        << "msilva"
        << QStringList{"ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor "
                       "verifique."} << 0;
    // Nothing is changed in the settings; the user alone makes the difference. The refusal comes
    // late, when the message is to be written, so the warning about the large file appears before
    // it and two messages follow.
    QTest::newRow("comprador que só consulta")
        << "" << "rlima"
        << QStringList{"Erro ao gerar Notificação. Erro: O usuário RLIMA não tem permissão para incluir registros "
                       "na tela F_COTACAOCOMPRA!",
                       "ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."} << 1;
}

// Every refusal shows its message, queues nothing and leaves the order unsent.
void TestEnvioOrdemCompra::recusasDeixamNaoEnviada()
{
    QFETCH(QString, preparo);
    QFETCH(QString, usuario);
    QFETCH(QStringList, mensagens);
    QFETCH(int, avisos);
    // The last row has no SQL to run, so the empty text is skipped.
    if (!preparo.isEmpty())
        admin(preparo);
    m_sessao->loginAs(usuario);
    QStringList vistas;
    // One place for the question, then the warnings, then the refusal's messages: the last row
    // needs 1 + 1 + 2 = 4, the others 1 + 0 + 1 = 2. The list gets its full size now because the
    // steps keep pointers to its elements, and growing it later could move them.
    vistas.resize(mensagens.size() + avisos + 1);
    noDialogo(
        [&](TF_CotacaoCompraEnviarOrdemCompra &d) {
            marca(d, {QStringLiteral("E-Mail"), QStringLiteral("Web")});
            d.b_Enviar->click();
        },
        [&](ModalDriver &script) {
            script.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Yes, &vistas[0]));
            // Warnings and refusals are all answered with Ok, and i + 1 steps over the question
            // kept in place 0.
            for (int i = 0; i < mensagens.size() + avisos; ++i)
                script.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &vistas[i + 1]));
        });
    for (int i = 1; i <= avisos; ++i)
        QVERIFY(vistas[i].startsWith(QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo 1 Mb.")));
    // Drops the question and the warnings. In the last row mid(2) leaves exactly the two expected
    // messages, compared in the order they were shown.
    QCOMPARE(vistas.mid(1 + avisos), mensagens);
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta.notificacao")).toInt(), 0);
    // A sent order would read "1 true" or "1 false", so "1 " in the joined text gives it away,
    // while unsent ones read "0 -".
    QVERIFY(!enviadas().join(',').contains(QStringLiteral("1 ")));
    QCOMPARE(m_erros, QStringList());
}

// Only printed orders: no question, straight to the preview. Closing it
// sends nothing; printing to a file sends the printed order.
void TestEnvioOrdemCompra::impressasSoQuandoImpressas()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impressas.pdf"));
    // The pass that only closes the preview has to come first. Both passes run within one test,
    // init doesn't reset the marks between them, and printing leaves the first order sent.
    for (const bool imprime : {false, true}) {
        // Stays 0 if the preview never opened or wasn't the expected form, and then the check
        // after the dialog fails.
        int paginas = 0;
        const auto previa = [&](QWidget *w) {
            auto *p = qobject_cast<TF_Preview *>(w);
            QVERIFY(p);
            paginas = p->ppViewer1->pageCount();
            if (imprime) {
                // With the PDF format and a file name QPrinter writes to disk, so the test needs
                // no real printer.
                QPrinter impressora(QPrinter::HighResolution);
                impressora.setOutputFormat(QPrinter::PdfFormat);
                impressora.setOutputFileName(arquivo);
                p->Imprime(impressora);
            }
            // The preview is rejected in both passes, even after printing. So what marks the order
            // sent is that it was printed, not how the window was closed.
            p->reject();
        };
        noDialogo(
            [&](TF_CotacaoCompraEnviarOrdemCompra &d) {
                marca(d, {QStringLiteral("Impresso")});
                d.b_Enviar->click();
            },
            [&](ModalDriver &script) { script.on(QStringLiteral("F_Preview"), previa); });
        QVERIFY(paginas >= 1);
        QStringList esperado{imprime ? QStringLiteral("1 true") : QStringLiteral("0 -")};
        for (int i = 1; i < m_ordens; ++i)
            esperado << QStringLiteral("0 -");
        QCOMPARE(enviadas(), esperado);
    }
    QCOMPARE(m_erros, QStringList());
    // The file exists only from the second pass, and its text shows that the order itself was
    // printed.
    QVERIFY(pdftools::pages(arquivo).join(QString()).contains(QStringLiteral("Ordem de Compra Nº")));
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta.notificacao")).toInt(), 0);
}

// The printed order: header, supplier, instalments by the company's choice,
// items with their requests, totals equal to the order's total and to its
// instalments, the approval block; first page saved as PNG.
void TestEnvioOrdemCompra::relatorio()
{
    // The columns are used by position below: 0 year, 1 number, 2 the sequential that serves as
    // key of the approval history, 3 the total as formatted text, 4 whether the instalments add up
    // to that total.
    const QList<QStringList> ordens = m_sessao->rows(
        QStringLiteral("SELECT ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,"
                       "       to_char(pkg_cotacao_compra.total_ordem(ano_ordem_compra, numero_ordem_compra),"
                       "               'FM999G999G990D00'),"
                       "       (SELECT sum(valor_parcela) FROM velta_mat.pagamento_compra p"
                       "         WHERE p.ano_processo = o.ano_processo AND p.numero_processo = o.numero_processo"
                       "           AND p.codigo_fornecedor = o.codigo_fornecedor)"
                       "         = pkg_cotacao_compra.total_ordem(ano_ordem_compra, numero_ordem_compra)"
                       "  FROM velta_mat.ordem_compra o WHERE numero_processo = %1 ORDER BY numero_ordem_compra")
            .arg(m_numero));
    // The first order approved by the workflow, the second by hand.
    admin(QStringLiteral("DELETE FROM velta_ger.historico_workflow WHERE chave IN (%1, %2);"
                         "INSERT INTO velta_ger.historico_workflow (id_tabela_base, chave, resposta, codigo_funcionario,"
                         "       usuario, data) VALUES (2, %1, 'A', 1, 'MSILVA', localtimestamp(0))")
              .arg(ordens[0][2], ordens[1][2]));
    // The list of order numbers is kept under a key outside the report object. It is emptied
    // first, so that numbers left there by an earlier test can't add orders to this report.
    LimpaClausulaIn(TRelatorioOrdemCompra::ChaveImpressas);
    for (const QStringList &o : ordens)
        InsereClausulaIn(TRelatorioOrdemCompra::ChaveImpressas, o[1].toInt());
    QTemporaryDir pasta;
    // The two choices for the instalment column: "D" must print the heading "Data Vencimento" and
    // "N" the heading "Dias Vencimento". Each pass uses a report object of its own.
    for (const QString &prazo : {QStringLiteral("D"), QStringLiteral("N")}) {
        TRelatorioOrdemCompra r;
        r.Abre(TRelatorioOrdemCompra::ChaveImpressas, 0, ordens[0][0].toDouble());
        r.ColunaParcelas(prazo);
        QVERIFY(r.temLinhas());
        const QString arquivo = pasta.filePath(prazo + QStringLiteral(".pdf"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // GravaPdf returns a page count, and since no two orders share a page there must be at
            // least as many pages as orders.
            QVERIFY(r.GravaPdf(f) >= ordens.size());
        }
        const QStringList paginas = pdftools::pages(arquivo);
        const QString primeira = paginas.first();
        // The labels are UTF-8 literals, converted for the search, and the plain pointer doubles
        // as the failure message, which then names the label that wasn't found.
        for (const char *texto : {"Faturar para:", "Ordem de Compra Nº", "Fornecedor:", "Condições de Pagamento:",
                                  "Processo de Compra:", "Endereço Entrega:", "SEQ.", "VALOR UNITÁRIO", "Sub Total:",
                                  "Solicitação:", "Obj. Custo:", "Empenho:",
                                  "Ordem de Compra Aprovada Eletronicamente por:", "VELTA - Sistemas Corporativos"})
            QVERIFY2(primeira.contains(QString::fromUtf8(texto)), texto);
        QVERIFY(primeira.contains(prazo == QLatin1String("D") ? QStringLiteral("Data Vencimento")
                                                              : QStringLiteral("Dias Vencimento")));
        QVERIFY(primeira.contains(ordens[0][0] + QLatin1Char('/') + ordens[0][1]));
        // The order's own total, the one its instalments add up to.
        QCOMPARE(ordens[0][4], QStringLiteral("t"));
        // The lookbehind keeps "Sub Total:" from matching, so the number captured is the one after
        // the order's own "Total:".
        const QRegularExpression linhaTotal(QStringLiteral("(?<!Sub )Total:\\s+([\\d.,]+)"));
        const QRegularExpressionMatch total = linhaTotal.match(pdftools::lines(primeira).join('\n'));
        QVERIFY(total.hasMatch());
        // G and D in to_char follow the database's locale, while the report has its own
        // separators. Both sides are compared by their digits alone: "1.234,50" and "1,234.50"
        // both become "123450". This works because the SQL format writes two decimals, and a
        // report with another number of them would fail.
        QCOMPARE(total.captured(1).remove(QRegularExpression(QStringLiteral("[.,]"))),
                 QString(ordens[0][3]).remove(QRegularExpression(QStringLiteral("[.,]"))));
        // Each order on its own page; the one approved by hand has the signature lines.
        QString segunda;
        // An order may run over more than one page, so the text of all pages bearing the second
        // order's number is put together.
        for (const QString &p : paginas)
            if (p.contains(ordens[1][0] + QLatin1Char('/') + ordens[1][1]))
                segunda += p;
        QVERIFY(!segunda.isEmpty());
        // The blank after the number keeps the first order, say 2024/1, from being found inside a
        // longer number such as 2024/12.
        QVERIFY(!segunda.contains(ordens[0][0] + QLatin1Char('/') + ordens[0][1] + QLatin1Char(' ')));
        // The second order's history was deleted above and no approval was put in its place, so
        // its page has to show the lines for signing by hand.
        QVERIFY(segunda.contains(QStringLiteral("Gerente")) && segunda.contains(QStringLiteral("Aprovação")));
        if (prazo == QLatin1String("D")) {
            // QFile::copy doesn't overwrite an existing file, so the picture of an earlier run is
            // removed first. When there is none, remove just returns false, which is ignored.
            QFile::remove(pastaImagens() + "/ordem_compra_pt.png");
            QVERIFY(QFile::copy(pdftools::png(arquivo, 1, 100), pastaImagens() + "/ordem_compra_pt.png"));
        }
    }
    // Drawing the pages never counts as sending.
    QVERIFY(!enviadas().join(',').contains(QStringLiteral("1 ")));
}

// In Paraguay: the Spanish address wording, RUC, no request details.
void TestEnvioOrdemCompra::relatorioEmEspanhol()
{
    // The country is a setting of the whole database and init doesn't restore it, so it is set
    // back further down.
    admin(QStringLiteral("UPDATE velta.config_velta SET codigo_pais_empresa = 5860"));
    const QString numero = valor(QStringLiteral("SELECT min(numero_ordem_compra) FROM velta_mat.ordem_compra"
                                                " WHERE numero_processo = %1")
                                     .arg(m_numero))
                               .toString();
    LimpaClausulaIn(TRelatorioOrdemCompra::ChaveEmail);
    InsereClausulaIn(TRelatorioOrdemCompra::ChaveEmail, numero.toInt());
    // Country and language are separate settings, and both are changed before the report object is
    // created.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::Spanish);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("es.pdf"));
    {
        // The block ends the report and closes the file before the PDF is read. The file is
        // declared after the report and so is closed first.
        TRelatorioOrdemCompra r;
        r.Abre(TRelatorioOrdemCompra::ChaveEmail, numero.toDouble(), m_ano);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        r.GravaPdf(f);
    }
    // Language and country go back before the text is checked, because a failing QVERIFY leaves
    // the function at once and would skip anything placed after it.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::Portuguese);
    admin(QStringLiteral("UPDATE velta.config_velta SET codigo_pais_empresa = 1058"));
    const QString texto = pdftools::pages(arquivo).join('\n');
    QVERIFY(texto.contains(QStringLiteral("Dirección de Entrega:")));
    QVERIFY(texto.contains(QStringLiteral("Barrio:")));
    QVERIFY(texto.contains(QStringLiteral("RUC:")));
    // The same label is required on the Portuguese report, so its absence here shows that the
    // request details were left out.
    QVERIFY(!texto.contains(QStringLiteral("Obj. Custo")));
    QFile::remove(pastaImagens() + "/ordem_compra_es.png");
    QVERIFY(QFile::copy(pdftools::png(arquivo, 1, 100), pastaImagens() + "/ordem_compra_es.png"));
}

// QTEST_MAIN supplies main() with the application object the widgets need. The .moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestEnvioOrdemCompra)
#include "tst_envio_ordem_compra.moc"
