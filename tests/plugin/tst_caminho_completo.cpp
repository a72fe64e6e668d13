// One purchase from the first request to the supplier's mailbox, on the real
// server, in Portuguese and in English: the workspace opened through the
// library's entry points, a process, its requests and participants, a web
// invitation and an e-mailed proposal, prices, terms, closed participants,
// the winners and one changed with a justification, the orders generated,
// released and approved, then sent from the process list (one printed, two
// e-mailed), the queue delivered by the notification sender to a mail
// server on loopback, and everything checked in the database and in the
// mail as received.
//
// One function per step. Steps whose screens are not part of this build run
// the statements and server routines those screens run, as the buyer.
#include "framework/notify/U_Notify.h"
#include "framework/print/U_Preview.h"
#include "host/HostSession.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "plugin/Library.h"
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraEnviarOrdemCompra.h"
#include "purchasing/quotation/detail/ProposalSending.h"
#include "sendertest/MailServer.h"
#include "sendertest/SenderProcess.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"
#include "support/pdf/pdftools.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

using testsupport::ModalDriver;

namespace {

// Joins one column of the rows with commas so a whole result can be compared as one text. The row
// order is kept, so the query needs an ORDER BY; no rows give an empty text, and coluna must exist
// in each row.
QString numeros(const QList<QStringList> &linhas, int coluna = 0)
{
    QStringList out;
    for (const QStringList &l : linhas)
        out << l[coluna];
    return out.join(QLatin1Char(','));
}

} // namespace

// Runs a whole purchase as one test function, once per language. The steps are plain private
// methods, not slots, so Qt Test does not start them by itself; caminho calls them in order and
// passes a Compra that the early steps fill and the later ones read. Database, workspace, buyer's
// connection and mail server are shared by both runs, while each run creates its own process.
class TestCaminhoCompleto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void caminho_data();
    void caminho();

private:
    // The road's state between steps.
    struct Compra {
        int ano = 0, numero = 0, cotacao = 0;
        // Sorted by material code. Later steps use the index as the material's number, 0 to 3, for
        // prices, winners and order items.
        QList<QStringList> solicitacoes;  // ano, numero, material
        // Kept in the order of insertion, which the steps rely on: 0 is invited through the web, 1
        // gets the e-mailed form, 2 is marked as printed.
        QList<QStringList> participantes; // id, fornecedor, entidade (the three that quote)
    };

    // As the buyer, outside the workspace's session (the statements a screen runs).
    QVariant comprador(const QString &sql) const { return m_comprador->value(sql); }
    // The three helpers from here on go through the administrator's access, for set-up and checks
    // that are not the buyer's own actions.
    void admin(const QString &sql) const { testsupport::adminExec(m_banco, sql); }
    QVariant valor(const QString &sql) const { return testsupport::adminValue(m_banco, sql); }
    QList<QStringList> linhas(const QString &sql) const { return testsupport::adminRows(m_banco, sql); }

    TF_CotacaoCompra *abreWorkspace(const QString &idioma);
    void criaProcesso(Compra &c);
    void incluiSolicitacoes(Compra &c);
    void incluiParticipantes(Compra &c);
    void enviaConviteEProposta(Compra &c);
    void digitaPrecos(Compra &c);
    void condicoesEEncerramento(Compra &c);
    void apuraVencedores(Compra &c);
    void mudaVencedor(Compra &c);
    void fechaCompra(Compra &c);
    void liberaParaAprovacao(Compra &c);
    void aprova(Compra &c);
    void enviaOrdens(TF_CotacaoCompra &lista, Compra &c, const QString &pdfImpresso);
    void entregaFila();
    void confere(TF_CotacaoCompra &lista, Compra &c, const QString &pdfImpresso);

    QString m_banco;
    // Holds the mail server's files, the printed orders and the PDFs taken from the mails. It is
    // removed with the suite object, which is why main destroys the suite before it ends the
    // process.
    QTemporaryDir m_pasta;
    std::unique_ptr<testsupport::Connection> m_comprador;
    // Empty until the first run opens the workspace; abreWorkspace uses that to open it only once.
    std::unique_ptr<HostSession> m_host;
    std::unique_ptr<sendertest::MailServer> m_correio;
};

void TestCaminhoCompleto::initTestCase()
{
    m_banco = testsupport::freshDatabase(QStringLiteral("caminho_completo"));
    m_comprador = std::make_unique<testsupport::Connection>(QStringLiteral("msilva"), m_banco);
    // The server is started here, ahead of any step, because entregaFila builds the sender's
    // environment from it.
    m_correio = std::make_unique<sendertest::MailServer>(m_pasta.filePath(QStringLiteral("correio")), true);
    m_correio->start();
}

void TestCaminhoCompleto::cleanupTestCase()
{
    m_correio.reset();
    m_comprador.reset();
    // The modeless workspace goes while the application still exists, as the host closes it.
    // Deleting one window may delete others of the list: hold them by QPointer.
    QList<QPointer<QWidget>> janelas;
    // The list is copied into guarded pointers first, since deleting a window changes what
    // topLevelWidgets returns.
    for (QWidget *w : QApplication::topLevelWidgets())
        janelas.append(w);
    for (const QPointer<QWidget> &w : janelas)
        if (w && w->objectName() == QLatin1String("F_CotacaoCompra"))
            delete w.data();
    // DBSync gave the library the host session's handle, so the library exits while that session
    // still exists.
    velta::libraryRoot()->LibExit();
    m_host.reset();
}

void TestCaminhoCompleto::caminho_data()
{
    QTest::addColumn<QString>("idioma");
    // The language code travels as text because the host options take it so; abreWorkspace turns
    // it into a number for the dispatcher.
    QTest::newRow("portugues") << "1";
    QTest::newRow("ingles") << "3";
}

void TestCaminhoCompleto::caminho()
{
    QFETCH(QString, idioma);
    // problems() returns a reference to a counter that outlives one run. It is cleared here so the
    // comparison at the end concerns this run only.
    ModalDriver::problems() = 0;
    TF_CotacaoCompra *lista = abreWorkspace(idioma);
    QVERIFY(lista);
    Compra c;
    criaProcesso(c);
    incluiSolicitacoes(c);
    incluiParticipantes(c);
    enviaConviteEProposta(c);
    digitaPrecos(c);
    condicoesEEncerramento(c);
    apuraVencedores(c);
    mudaVencedor(c);
    fechaCompra(c);
    liberaParaAprovacao(c);
    aprova(c);
    // A failed check inside a step returns from that step alone, and the following ones still run.
    // This stops the run before any dialog is opened on a half-made purchase.
    if (QTest::currentTestFailed())
        return;
    // The language code is part of the name, giving impressas-1.pdf and impressas-3.pdf, so the
    // second run cannot read the order printed by the first.
    const QString impresso = m_pasta.filePath(QStringLiteral("impressas-%1.pdf").arg(idioma));
    enviaOrdens(*lista, c, impresso);
    // Without this stop, a failed sending would still go on to wait for the queue, up to a minute.
    if (QTest::currentTestFailed())
        return;
    entregaFila();
    confere(*lista, c, impresso);
    QCOMPARE(ModalDriver::problems(), 0);
}

// The host's session for the buyer, handed to the library, which opens the
// process list modeless.
TF_CotacaoCompra *TestCaminhoCompleto::abreWorkspace(const QString &idioma)
{
    // Only the first run gets in here. The session is prepared and its hand-over written before
    // DBSync passes the handle on, and the list is opened last because it works on that
    // connection.
    if (!m_host) {
        HostOptions o;
        o.database = m_banco;
        o.language = idioma;
        m_host = std::make_unique<HostSession>(o);
        m_host->prepare();
        m_host->writeHandOver();
        velta::libraryRoot()->DBSync(m_host->handle());
        velta::libraryRoot()->Ex_F_CotacaoCompra(false);
    }
    // The same workspace, switched to the language as the host's switch does.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma.toInt());
    // Lets pending events run, so the window and its new language are in place before the search
    // below.
    QCoreApplication::processEvents();
    // Finds the list by object name among the visible windows. With no match the result is null,
    // which caminho checks before it goes on.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("F_CotacaoCompra"))
            return qobject_cast<TF_CotacaoCompra *>(w);
    return nullptr;
}

// The list's insert of a new process with its single quotation.
void TestCaminhoCompleto::criaProcesso(Compra &c)
{
    // The insert returns its key as one text, such as "2024 17", which is split at the space. The
    // number comes from a sequence, so the two runs work on different processes.
    const QStringList processo =
        comprador(QStringLiteral(
                      "INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura,"
                      "  descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)"
                      " VALUES (extract(year FROM current_date), nextval('velta_mat.sq_numero_processo_compra'),"
                      "  current_date, 'CAMINHO COMPLETO', 'D', velta.usuario(), 1,"
                      "  (SELECT sequencial_local_entrega FROM velta_mat.local_entrega WHERE local_default = 1 LIMIT 1), 0)"
                      " RETURNING ano_processo || ' ' || numero_processo"))
            .toString()
            .split(QLatin1Char(' '));
    // An empty answer splits into one empty piece, so this also catches an insert that returned
    // nothing and protects the indexes used below.
    QCOMPARE(processo.size(), 2);
    const QString cotacao =
        comprador(QStringLiteral("INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)"
                                 " VALUES (nextval('velta_mat.sq_cotacao_compra'), %1, %2) RETURNING id_cotacao_compra")
                      .arg(processo[0], processo[1]))
            .toString();
    const QStringList chave{processo[0], processo[1], cotacao};
    QCOMPARE(chave.size(), 3);
    // Kept as numbers, since later steps put them into SQL and also compare the process number
    // with a field of the list.
    c.ano = chave[0].toInt();
    c.numero = chave[1].toInt();
    c.cotacao = chave[2].toInt();
}

// The request selection's call: four pending requests of four materials,
// each with a document for the supplier and an internal one.
void TestCaminhoCompleto::incluiSolicitacoes(Compra &c)
{
    // DISTINCT ON keeps one request per material, the one with the lowest number. Requests that
    // already belong to a process are left out, so a second run takes others, and so are materials
    // under a supplier contract of company 1. The outer ORDER BY fixes the indexes 0 to 3.
    c.solicitacoes = linhas(QStringLiteral(
        "SELECT ano_solicitacao, numero_solicitacao, codigo_material FROM ("
        "  SELECT DISTINCT ON (s.codigo_material) s.* FROM velta_mat.solicitacao_compra s"
        "   WHERE s.codigo_empresa = 1 AND s.numero_processo IS NULL AND s.forma = 1 AND s.aprovado = 'S'"
        "     AND s.data_baixa IS NULL AND s.id_solicitacao_lote IS NULL AND s.tipo = 1"
        "     AND NOT EXISTS (SELECT 1 FROM velta_mat.contrato_fornecedor_item ci"
        "                       JOIN velta_mat.contrato_fornecedor ct USING (id_contrato_fornecedor)"
        "                      WHERE ci.codigo_material = s.codigo_material AND ct.codigo_empresa = 1)"
        "   ORDER BY s.codigo_material, s.numero_solicitacao) x"
        " ORDER BY codigo_material LIMIT 4"));
    QCOMPARE(c.solicitacoes.size(), 4);
    // Two parallel lists: entry i of both names one request, and they become the two arrays of the
    // call below. This local numeros hides the helper function of the same name.
    QStringList anos, numeros;
    for (const QStringList &s : c.solicitacoes) {
        anos << s[0];
        numeros << s[1];
        // Each document's text carries the request number, so confere can tell whose content
        // arrived. The "%PDF" in the SQL survives arg() because only a percent sign followed by a
        // digit is a placeholder.
        admin(QStringLiteral("INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao,"
                             " nome_arquivo, anexo, enviar_fornecedor) VALUES"
                             " (%1, %2, 'especificacao-%2.pdf', convert_to('%PDF-1.4 especificacao %2', 'UTF8'), 1),"
                             " (%1, %2, 'interno-%2.txt', convert_to('interno', 'UTF8'), 0)")
                  .arg(s[0], s[1]));
    }
    // The routine answers with rows of code and message. The ones with a code are joined into one
    // text, and coalesce turns "no such rows" into an empty text.
    const QString recusas = comprador(QStringLiteral(
                                          "SELECT coalesce(string_agg(codigo || ' ' || mensagem, '; '), '') FROM"
                                          " pkg_solicitacao_compra.inclui_solicitacoes(%1, %2, ARRAY[%3]::numeric[],"
                                          " ARRAY[%4]::numeric[]) WHERE coalesce(codigo, '') <> ''")
                                          .arg(c.ano)
                                          .arg(c.numero)
                                          .arg(anos.join(','), numeros.join(',')))
                                .toString();
    // Comparing the text instead of a count makes a failure print the server's reasons.
    QCOMPARE(recusas, QString());
}

// The participant dialog's call for three active suppliers with purchase addresses.
void TestCaminhoCompleto::incluiParticipantes(Compra &c)
{
    // The offset is the process number modulo 7, so successive processes use different suppliers:
    // number 15 skips one, 16 skips two. The largest offset is 6, so at least nine suitable
    // suppliers must exist for three to be found each time.
    const QList<QStringList> fornecedores = linhas(QStringLiteral(
        "SELECT f.codigo_fornecedor, f.id_entidade FROM velta_mat.fornecedor f"
        " WHERE velta_mat.situacao_fornecedor(f.codigo_fornecedor) = 'A' AND f.id_entidade IS NOT NULL"
        "   AND NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf"
        "                    WHERE cf.id_cotacao_compra = %1 AND cf.codigo_fornecedor = f.codigo_fornecedor)"
        " ORDER BY f.codigo_fornecedor OFFSET %2 LIMIT 3")
                                                       .arg(c.cotacao)
                                                       .arg(c.numero % 7));
    QCOMPARE(fornecedores.size(), 3);
    for (const QStringList &f : fornecedores) {
        const QString id = comprador(QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(%1, %2, NULL)")
                                         .arg(c.cotacao)
                                         .arg(f[0]))
                               .toString();
        // Participant id, supplier code and entity id, in the order in which later steps index
        // them.
        c.participantes << QStringList{id, f[0], f[1]};
        // The mailbox name contains the supplier code, which is how confere finds a supplier's
        // mail. The conflict clause lets an address that is already there pass.
        admin(QStringLiteral("INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail) VALUES"
                             " (%1, 'compras%2@fornecedor-teste.com.br', 'CP') ON CONFLICT DO NOTHING")
                  .arg(f[1], f[0]));
    }
}

// The detail screen's sending: the portal invitation of the first
// participant (its token registered) and the e-mailed proposal form of the
// second, through the notification writer of the workspace.
void TestCaminhoCompleto::enviaConviteEProposta(Compra &c)
{
    // The participant id inside the token makes it differ between participants; confere looks for
    // its fixed beginning in the received mail.
    const QString token = QStringLiteral("TK-%1-5f0c2a9e7b3d8f1a6c4e2b9d7a1c3e5f").arg(c.participantes[0][0]);
    comprador(QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.registra_token_web(%1, '%2')")
                  .arg(c.participantes[0][0], token));
    detail::ArquivoProposta proposta(c.participantes[1][0].toDouble(), detail::ArquivoProposta::Formato::Pdf);
    // Notifications keep pointers to entries of this list and the path of the proposal file, so
    // both are declared outside the loop and live until notificar has returned.
    TListaEntidades entidades;
    TListaNotificacoes lista;
    // Only the first two are notified; the third participant gets no message and is marked as
    // printed further down.
    for (int i : {0, 1}) {
        TEntidade &e = entidades.add(c.participantes[i][2], TEntidade(c.participantes[i][2].toDouble()));
        // The subject and text hold the tag, not the value. confere expects the mail to arrive
        // with it replaced, for example "Cotação 2024/17".
        e.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), QStringLiteral("%1/%2").arg(c.ano).arg(c.numero));
        e.adicionarTag(QStringLiteral("<LINK_COTACAO>"), QStringLiteral("https://cotacoes.serraverde.com.br/proposta?t=") + token);
        TNotificacoes n;
        n.chave = c.participantes[i][2];
        n.tabela = QStringLiteral("VELTA_MAT.PROCESSO_COMPRA");
        n.remetente = QStringLiteral("cotacoes@serraverde.com.br");
        n.destinatario = QStringLiteral("compras%1@fornecedor-teste.com.br").arg(c.participantes[i][1]);
        n.assunto = QStringLiteral("Cotação <NUMERO_PROCESSO>");
        n.mensagem = i == 0 ? QStringLiteral("Portal: <LINK_COTACAO>") : QStringLiteral("Proposta anexa.");
        n.codigoEmpresa = 1;
        n.idProcesso = 1;
        // Points at the entry inside entidades, not at a copy, so that entry must stay where it is
        // while the second one is added.
        n.Entidade = &e;
        if (i == 1) {
            TAnexo a;
            a.nomeArquivo = proposta.nome();
            a.caminhoArquivo = proposta.caminho();
            n.ListaAnexos.add(a.nomeArquivo, a);
        }
        // The notification is moved into the list, so n must not be used after this line.
        lista.add(c.participantes[i][2], std::move(n));
    }
    TF_Notify notificacao;
    QVERIFY(notificacao.notificar(lista));
    comprador(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET enviou_proposta = 1,"
                             " formato_envio = CASE id_cotacao_compra_fornecedor WHEN %1 THEN 'W' WHEN %2 THEN 'E'"
                             " ELSE 'I' END WHERE id_cotacao_compra = %3 RETURNING 1")
                  .arg(c.participantes[0][0], c.participantes[1][0])
                  .arg(c.cotacao));
}

// The price grid's writes: participant i is the cheapest for material i,
// the first also for the fourth material.
void TestCaminhoCompleto::digitaPrecos(Compra &c)
{
    for (int p = 0; p < 3; ++p)
        for (int m = 0; m < 4; ++m) {
            // The cheapest participant for materials 0 to 3 is 0, 1, 2 and 0; apuraVencedores
            // expects exactly this list.
            const int melhor = m == 3 ? 0 : m;
            // For material 1, participant 1 asks 11.50 while 0 asks 15.25 and 2 asks 17.25, so no
            // two prices tie. QString::number writes a decimal point in any locale, as SQL needs.
            const QString preco = QString::number(p == melhor ? 10.5 + m : 14.25 + m + p, 'f', 2);
            comprador(QStringLiteral("UPDATE velta_mat.cotacao_compra_material SET valor_unitario = %1,"
                                     " valor_imposto = 5, tipo_imposto = 'P', percentual_icms = 12,"
                                     " valor_total = round(quantidade_compra * %1, 2), prazo_entrega = %2, marca = 'MARCA %3'"
                                     " WHERE id_cotacao_compra_fornecedor = %4 AND codigo_material = %5 RETURNING 1")
                          .arg(preco)
                          .arg(7 + p)
                          .arg(p + 1)
                          .arg(c.participantes[p][0], c.solicitacoes[m][2]));
        }
}

// The participant terms (delivery days, a condition with instalments, a
// freight) saved, then every participant closed.
void TestCaminhoCompleto::condicoesEEncerramento(Compra &c)
{
    // Takes the lowest id among conditions with two or more instalments, because fechaCompra
    // checks that each order has at least two payments.
    const QString condicao = valor(QStringLiteral(
                                       "SELECT min(c.id_condicao_pagamento_compra) FROM velta_mat.condicao_pagamento_compra c"
                                       " WHERE (SELECT count(*) FROM velta_mat.condicao_pagamento_compra_item i"
                                       "         WHERE i.id_condicao_pagamento_compra = c.id_condicao_pagamento_compra) >= 2"))
                                 .toString();
    // min() over no rows is null, which arrives as an empty text; the update below would then be
    // broken SQL.
    QVERIFY(!condicao.isEmpty());
    // All participants get the same condition and freight, so these terms favour none of them.
    comprador(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 12,"
                             " id_condicao_pagamento_compra = %1, tipo_frete = 'F', valor_frete = 35.40"
                             " WHERE id_cotacao_compra = %2 RETURNING 1")
                  .arg(condicao)
                  .arg(c.cotacao));
    comprador(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1"
                             " WHERE id_cotacao_compra = %1 RETURNING 1")
                  .arg(c.cotacao));
}

void TestCaminhoCompleto::apuraVencedores(Compra &c)
{
    comprador(QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(%1, current_date, 'N')").arg(c.cotacao));
    // Reads the winner of each material in order of material code, the same order as
    // c.solicitacoes, so position m in the text is material m.
    const QString vencedores = numeros(linhas(QStringLiteral(
        "SELECT cm.id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_material cm"
        " JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
        " WHERE cf.id_cotacao_compra = %1 AND cm.vencedor = 1 ORDER BY cm.codigo_material")
                                                   .arg(c.cotacao)));
    QCOMPARE(vencedores, QStringList({c.participantes[0][0], c.participantes[1][0], c.participantes[2][0],
                                      c.participantes[0][0]})
                             .join(','));
}

// The fourth material goes to the second participant, with the reason.
void TestCaminhoCompleto::mudaVencedor(Compra &c)
{
    comprador(QStringLiteral("SELECT pkg_cotacao_compra_material.mudar_vencedor(%1, %2, %3,"
                             " 'Entrega em uma só remessa com o segundo material')")
                  .arg(c.cotacao)
                  .arg(c.participantes[1][0], c.solicitacoes[3][2]));
    // The row is found only if the second participant now wins the fourth material. Joining with
    // || gives null when either the reason or the user is missing, so one comparison covers all of
    // it.
    QCOMPARE(valor(QStringLiteral("SELECT justificativa_vencedor || ' / ' || usuario_justificativa_vencedor"
                                  "  FROM velta_mat.cotacao_compra_material WHERE vencedor = 1"
                                  "   AND id_cotacao_compra_fornecedor = %1 AND codigo_material = %2")
                       .arg(c.participantes[1][0], c.solicitacoes[3][2]))
                 .toString(),
             QStringLiteral("Entrega em uma só remessa com o segundo material / MSILVA"));
}

// Closing the purchase: one order per winner, its items, and instalments
// adding up to each order's total as the closing dialog shows them.
void TestCaminhoCompleto::fechaCompra(Compra &c)
{
    comprador(QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(%1, %2)").arg(c.ano).arg(c.numero));
    // One row per order: supplier, its material codes, then three yes-or-no checks made by the
    // server. They cover the total against total_ordem, the instalments adding up to that total,
    // and at least two instalments.
    const QList<QStringList> ordens = linhas(QStringLiteral(
        "SELECT o.codigo_fornecedor, (SELECT string_agg(i.codigo_material::text, ',' ORDER BY i.codigo_material)"
        "                               FROM velta_mat.item_compra i WHERE i.ano_ordem_compra = o.ano_ordem_compra"
        "                                AND i.numero_ordem_compra = o.numero_ordem_compra),"
        "       o.valor_total = pkg_cotacao_compra.total_ordem(o.ano_ordem_compra, o.numero_ordem_compra),"
        "       (SELECT sum(p.valor_parcela) FROM velta_mat.pagamento_compra p WHERE p.ano_processo = o.ano_processo"
        "          AND p.numero_processo = o.numero_processo AND p.codigo_fornecedor = o.codigo_fornecedor)"
        "         = o.valor_total,"
        "       (SELECT count(*) FROM velta_mat.pagamento_compra p WHERE p.ano_processo = o.ano_processo"
        "          AND p.numero_processo = o.numero_processo AND p.codigo_fornecedor = o.codigo_fornecedor) >= 2"
        "  FROM velta_mat.ordem_compra o WHERE o.ano_processo = %1 AND o.numero_processo = %2"
        " ORDER BY o.numero_ordem_compra")
                                                 .arg(c.ano)
                                                 .arg(c.numero));
    // Builds the expected code list from material indexes. It sorts as numbers, to agree with the
    // ORDER BY in the query: codes 9 and 10 give "9,10", while a text sort would give "10,9".
    const auto materiais = [&](std::initializer_list<int> ms) {
        QList<int> v;
        for (int m : ms)
            v << c.solicitacoes[m][2].toInt();
        std::sort(v.begin(), v.end());
        QStringList t;
        for (int m : v)
            t << QString::number(m);
        return t.join(',');
    };
    // Material 3 appears under the second supplier and no longer under the first, which shows that
    // mudaVencedor reached the orders. The row order matters too, since confere takes order i to
    // be participant i's.
    QCOMPARE(ordens, (QList<QStringList>{{c.participantes[0][1], materiais({0}), "t", "t", "t"},
                                        {c.participantes[1][1], materiais({1, 3}), "t", "t", "t"},
                                        {c.participantes[2][1], materiais({2}), "t", "t", "t"}}));
}

void TestCaminhoCompleto::liberaParaAprovacao(Compra &c)
{
    comprador(QStringLiteral("SELECT pkg_cotacao_compra.liberar_ordem_compra(%1, %2)").arg(c.ano).arg(c.numero));
    // Reads the state back from the process, so that a release without effect is noticed here and
    // not first in the sending dialog.
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM velta_mat.processo_compra WHERE numero_processo = %1")
                       .arg(c.numero))
                 .toString(),
             QStringLiteral("E"));
}

// The approver's answer in the workflow.
void TestCaminhoCompleto::aprova(Compra &c)
{
    // Two statements in one call: the orders are marked approved, then one workflow answer is
    // written per order by the INSERT from SELECT. The year and number stand in both, and arg()
    // fills in each occurrence.
    admin(QStringLiteral("UPDATE velta_mat.ordem_compra SET aprovado = 'S' WHERE ano_processo = %1 AND numero_processo = %2;"
                         "INSERT INTO velta_ger.historico_workflow (id_tabela_base, chave, resposta, codigo_funcionario,"
                         "       usuario, data)"
                         " SELECT 2, sequencial_ordem_compra, 'A', 1, 'MSILVA', localtimestamp(0)"
                         "   FROM velta_mat.ordem_compra WHERE ano_processo = %1 AND numero_processo = %2")
              .arg(c.ano)
              .arg(c.numero));
}

// From the process list: the approved process, "En&viar O.C.", the first
// supplier's order printed (to a file from the preview), the other two e-mailed.
void TestCaminhoCompleto::enviaOrdens(TF_CotacaoCompra &lista, Compra &c, const QString &pdfImpresso)
{
    // Signals are blocked so that ticking a box does not set off its handler; the search is run
    // once, by the button. Awaiting receipt is ticked as well because the process moves to that
    // state when its orders are sent, and confere still reads it from this list.
    for (QCheckBox *caixa : lista.Panel_Filtro->findChildren<QCheckBox *>()) {
        const QSignalBlocker semClique(caixa);
        caixa->setChecked(caixa == lista.ckbAprovado || caixa == lista.ckbAguardandoRecebimento);
    }
    // A day on each side of today keeps the process in range if the run crosses midnight after
    // creating it.
    lista.cxDateEdit1->setDate(QDate::currentDate().addDays(-1));
    lista.cxDateEdit2->setDate(QDate::currentDate().addDays(1));
    lista.B_Localiza->click();
    bool achou = false;
    // The loop ends as soon as the process is found, which leaves the list standing on it. The
    // send button and the later checks work on that current record.
    for (int r = 0; r < lista.Q_Maintable.recordCount() && !achou; ++r) {
        lista.Q_Maintable.setRecNo(r);
        achou = lista.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger() == c.numero;
    }
    QVERIFY(achou);
    QCOMPARE(lista.Q_Maintable.field(QStringLiteral("SITUACAO_COMPRA")).asString(), QStringLiteral("Aprovado"));
    QVERIFY(lista.b_EnviarOrdemCompra->isEnabled());

    // The answers to the dialogs are registered before the click below, because a modal dialog
    // holds that click until it is closed.
    ModalDriver script;
    QStringList formatos;
    script.on(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"), [&](QWidget *w) {
        auto *d = qobject_cast<TF_CotacaoCompraEnviarOrdemCompra *>(w);
        QVERIFY(d);
        // Goes through all suppliers before sending and notes the format and the send mark of
        // each, such as "Web 1". The texts are compared after the dialogs are gone.
        for (d->Q_Fornecedor.first(); !d->Q_Fornecedor.eof(); d->Q_Fornecedor.next())
            formatos << d->Q_Fornecedor.field(QStringLiteral("FORMA_ENVIO")).asString() + QLatin1Char(' ') +
                            d->Q_Fornecedor.field(QStringLiteral("ENVIAR_ORDEM")).asString();
        // The confirmation and the print preview can appear inside this click, answered by their
        // own handlers; the dialog is closed after it returns.
        d->b_Enviar->click();
        d->close();
    });
    script.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Yes));
    script.on(QStringLiteral("F_Preview"), [&](QWidget *w) {
        auto *p = qobject_cast<TF_Preview *>(w);
        QVERIFY(p);
        // Output format and file name are set before Imprime, so the order goes to the PDF that
        // confere reads and not to a real printer.
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdfImpresso);
        p->Imprime(impressora);
        p->reject();
    });
    lista.b_EnviarOrdemCompra->click();
    QVERIFY(script.finished());
    // The formats the proposals went by: web, e-mail, printed.
    QCOMPARE(formatos, (QStringList{"Web 1", "E-Mail 1", "Impresso 1"}));
}

// The notification sender delivers the queue to the mail server.
void TestCaminhoCompleto::entregaFila()
{
    sendertest::SenderProcess remetente(sendertest::senderEnvironment(m_banco, *m_correio));
    remetente.start();
    // Polls until no notification in the whole table is unsent, for at most 60 seconds. An empty
    // queue passes at once, so it is confere that proves the mails exist.
    QTRY_VERIFY_WITH_TIMEOUT(valor(QStringLiteral("SELECT count(*) FILTER (WHERE enviado = 0) FROM velta.notificacao"))
                                     .toInt() == 0,
                             60000);
    // The sender is told to stop and given 20 seconds to exit, so it is no longer running when the
    // mail is examined.
    remetente.terminate();
    QVERIFY(remetente.waitForExit(20000));
}

void TestCaminhoCompleto::confere(TF_CotacaoCompra &lista, Compra &c, const QString &pdfImpresso)
{
    // Every order sent today; the process now awaits its goods.
    QCOMPARE(numeros(linhas(QStringLiteral("SELECT enviada || ' ' || (data_envio::date = current_date)"
                                           "  FROM velta_mat.ordem_compra WHERE ano_processo = %1 AND numero_processo = %2"
                                           " ORDER BY numero_ordem_compra")
                                .arg(c.ano)
                                .arg(c.numero))),
             QStringLiteral("1 true,1 true,1 true"));
    // The list still stands on the record found in enviaOrdens, so this checks that the screen
    // itself took over the new state.
    QCOMPARE(lista.Q_Maintable.field(QStringLiteral("SITUACAO_COMPRA")).asString(), QStringLiteral("Aguardando Recebimento"));
    // The same order as in fechaCompra: rows 0 and 1 are the e-mailed orders, row 2 the printed
    // one. The first column is year and number joined by a slash, as the subjects and PDFs show
    // it.
    const QList<QStringList> ordens = linhas(QStringLiteral(
        "SELECT ano_ordem_compra || '/' || numero_ordem_compra, codigo_fornecedor FROM velta_mat.ordem_compra"
        " WHERE ano_processo = %1 AND numero_processo = %2 ORDER BY numero_ordem_compra")
                                                 .arg(c.ano)
                                                 .arg(c.numero));
    // The printed order is the third supplier's, and only it.
    const QString impresso = pdftools::pages(pdfImpresso).join('\n');
    QVERIFY(impresso.contains(ordens[2][0]));
    // The space ends the number, so that 2024/1 is not found inside 2024/12.
    QVERIFY(!impresso.contains(ordens[0][0] + QLatin1Char(' ')));

    // In the mailboxes: the invitation with the portal link, the proposal
    // with its form, and each e-mailed order with its PDF and the documents
    // of its own requests meant for suppliers, as stored.
    const QList<QJsonObject> recebidas = m_correio->received();
    // Returns the first mail whose subject contains the text and that has a recipient at the
    // supplier's mailbox. The at sign closes the code, so supplier 12 does not match 123. No match
    // gives an empty object, which makes the checks on its fields fail.
    const auto mensagem = [&](const QString &fornecedor, const QString &assunto) {
        for (const QJsonObject &m : recebidas) {
            if (!m[QStringLiteral("subject")].toString().contains(assunto))
                continue;
            for (const QJsonValue &para : m[QStringLiteral("to")].toArray())
                if (para.toString().startsWith(QStringLiteral("compras%1@").arg(fornecedor)))
                    return m;
        }
        return QJsonObject();
    };
    const QString processo = QStringLiteral("%1/%2").arg(c.ano).arg(c.numero);
    const QJsonObject convite = mensagem(c.participantes[0][1], QStringLiteral("Cotação ") + processo);
    QVERIFY(convite[QStringLiteral("body")].toString().contains(QStringLiteral("proposta?t=TK-")));
    const QJsonObject proposta = mensagem(c.participantes[1][1], QStringLiteral("Cotação ") + processo);
    QCOMPARE(proposta[QStringLiteral("attachments")].toArray().first().toObject()[QStringLiteral("filename")].toString(),
             QStringLiteral("COTACAO.PDF"));
    // Only the first two orders were e-mailed; the printed one is checked separately at the end.
    for (int i : {0, 1}) {
        const QJsonObject m = mensagem(ordens[i][1], QStringLiteral("Ordem de Compra ") + ordens[i][0]);
        QVERIFY2(!m.isEmpty(), qPrintable(ordens[i][0]));
        QVERIFY(m[QStringLiteral("body")].toString().contains(processo));
        QStringList nomes;
        for (const QJsonValue &a : m[QStringLiteral("attachments")].toArray())
            nomes << a.toObject()[QStringLiteral("filename")].toString();
        // The documents meant for suppliers of this process's requests of the order's materials.
        QStringList esperados;
        // The expected names come from the database, not from the test's own list, because the
        // chosen requests may have had other documents for suppliers before.
        for (const QStringList &l : linhas(QStringLiteral(
                 "SELECT a.nome_arquivo FROM velta_mat.solicitacao_compra_anexos a"
                 "  JOIN velta_mat.solicitacao_compra s USING (ano_solicitacao, numero_solicitacao)"
                 " WHERE a.enviar_fornecedor = 1 AND s.ano_processo = %1 AND s.numero_processo = %2"
                 "   AND s.codigo_material IN (SELECT i.codigo_material FROM velta_mat.item_compra i"
                 "         WHERE i.ano_ordem_compra || '/' || i.numero_ordem_compra = '%3')")
                                               .arg(c.ano)
                                               .arg(c.numero)
                                               .arg(ordens[i][0])))
            esperados << l[0];
        // Both name lists are sorted before the comparison, so the order of the documents in the
        // mail does not matter.
        esperados.sort();
        // Makes sure the query found the documents added in incluiSolicitacoes: request 0 for the
        // first order, 1 and 3 for the second. Otherwise two empty lists would compare as equal.
        for (int s : i == 0 ? QList<int>{0} : QList<int>{1, 3})
            QVERIFY(esperados.contains(QStringLiteral("especificacao-%1.pdf").arg(c.solicitacoes[s][1])));
        // The order's own PDF must come first, as the rest of the list is taken to be documents.
        // value(0) gives an empty text when there are no attachments, so the check fails without
        // an index error.
        QCOMPARE(nomes.value(0), QStringLiteral("ORDEM_COMPRA.PDF"));
        QStringList documentos = nomes.mid(1);
        documentos.sort();
        QCOMPARE(documentos, esperados);
        QVERIFY(!nomes.join(',').contains(QStringLiteral("interno-")));
        const QJsonArray anexos = m[QStringLiteral("attachments")].toArray();
        // The PDF reader takes a path, so the attachment is written to disk first. Process number
        // and index keep the names apart between runs and orders.
        const QString pdf = m_pasta.filePath(QStringLiteral("recebido-%1-%2.pdf").arg(c.numero).arg(i));
        QFile arquivo(pdf);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(m_correio->file(anexos[0].toObject()[QStringLiteral("file")].toString()));
        // Closing flushes the content before the reader opens the same path.
        arquivo.close();
        QVERIFY(pdftools::pages(pdf).join('\n').contains(ordens[i][0]));
        // Each of the road's documents as the request holds it.
        for (int k = 1; k < anexos.size(); ++k) {
            const QJsonObject a = anexos[k].toObject();
            QString numero = a[QStringLiteral("filename")].toString();
            // Documents that were already on the request are skipped, as the test does not know
            // their content.
            if (!numero.startsWith(QStringLiteral("especificacao-")))
                continue;
            // Cuts out the request number: the beginning is 14 characters and ".pdf" is 4,
            // together 18. For "especificacao-57.pdf", 20 characters long, this takes 2 from
            // position 14 and gives "57".
            numero = numero.mid(14, numero.size() - 18);
            QCOMPARE(m_correio->file(a[QStringLiteral("file")].toString()),
                     QStringLiteral("%PDF-1.4 especificacao %1").arg(numero).toUtf8());
        }
    }
    // The subject is searched without an order number, so any order mail to the third supplier
    // fails the test.
    QVERIFY(mensagem(ordens[2][1], QStringLiteral("Ordem de Compra")).isEmpty());
}

// Linked in, the library makes the application object when it loads, as it
// does inside a host without one; the suite runs on it.
int main(int argc, char **argv)
{
    // Nothing here creates an application object; without a QApplication from the library, no
    // widget could be made, so the program gives up with 1.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 1;
    QTEST_SET_MAIN_SOURCE_PATH
    int resultado = 0;
    {
        // The inner block destroys the suite, and with it the temporary folder, before the process
        // ends; _Exit would not run its destructor.
        TestCaminhoCompleto suite;
        resultado = QTest::qExec(&suite, argc, argv);
    }
    // Linked into a program, the library's unload hook would run after Qt's
    // own teardown at exit; the process ends here with the suite's result.
    std::fflush(nullptr);
    // _Exit skips exit handlers, static destructors and the flushing of output, which is why the
    // streams are flushed just before it.
    std::_Exit(resultado);
}
#include "tst_caminho_completo.moc"
