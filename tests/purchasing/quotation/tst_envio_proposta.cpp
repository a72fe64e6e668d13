// Sending the request for proposal from the detail screen: the sending
// choice of each column, one participant's proposal printed (preview) or
// e-mailed with the form attached (queue rows with the file's bytes and
// name), the proposal files in private folders of their own, the web
// invitations with the portal link from the token service and the token
// registered on the server, and what a look-only buyer is refused.
#include "BancoDetalhe.h"
#include "ListaTeste.h"

#include "framework/notify/U_Notify.h"
#include "framework/print/U_Preview.h"
#include "report/preview.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/ProposalSending.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"
#include "support/pdf/pdftools.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The token the service gives a participant: as long as the server asks.
QByteArray tokenDe(const QByteArray &id)
{
    // The id sits in the middle of a fixed frame, so two participants get different tokens and a
    // test can work out the expected one from the id alone: id 42 gives "TK-42-" and the fixed
    // tail.
    return "TK-" + id + "-5f0c2a9e7b3d8f1a6c4e2b9d7a1c3e5f";
}

// A token service on loopback: answers tokenDe(<id>) in quotes for the ID
// the path ends with, or an error when told to.
class ServicoToken : public QObject {
public:
    // Read when each answer is written, so a test changes it before the click that leads to the
    // request; init() puts it back to 200.
    int status = 200;
    // Requested paths in order of arrival. The tests compare it to prove how many tokens were
    // asked for and for which participant.
    QList<QByteArray> caminhos;

    ServicoToken()
    {
        // The service lives in the test's own thread, so it answers only while an event loop runs,
        // including the one the tested code spins while it waits. The loop empties the queue
        // because several connections may be pending when the slot runs.
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { responde(s); });
        });
        // Without a port argument the system picks a free one, so parallel runs do not collide.
        // The chosen port reaches the application through the parameter written in preparaDados().
        m_servidor.listen(QHostAddress::LocalHost);
    }
    // Zero when the server is not listening, which is what initTestCase() checks.
    quint16 porta() const { return m_servidor.serverPort(); }

private:
    void responde(QTcpSocket *s)
    {
        const QByteArray pedido = s->readAll();
        // A request line such as "GET /token/42 HTTP/1.1" split at the spaces has the path at
        // index 1. value() gives an empty path for a shorter line where an index would assert.
        const QByteArray caminho = pedido.split(' ').value(1);
        caminhos << caminho;
        // For "/token/42" the last slash is at 6, so the id is taken from 7 on: "42". The quotes
        // are part of the body and count in its length.
        const QByteArray corpo = "\"" + tokenDe(caminho.mid(caminho.lastIndexOf('/') + 1)) + "\"";
        // An error answer carries the same body, so the status alone tells the client that it
        // failed.
        s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                 QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
        // Closes only after the pending bytes are written, as the "Connection: close" header
        // announces.
        s->disconnectFromHost();
    }
    QTcpServer m_servidor;
};

ParticipantColumn *coluna(TF_CotacaoCompraDetalhe &t, int n)
{
    return t.ColunaFornecedor(n);
}

// Sends the notification form as it stands: confirm, then the success message.
void enviaNotificacao(QWidget *w)
{
    // Called by the modal driver while the form is open. A window of another type fails here and
    // leaves this helper before the click. The click brings up the two message boxes, which the
    // driver's next steps answer.
    auto *n = qobject_cast<TF_Notify *>(w);
    QVERIFY(n);
    n->btnEnviar->click();
}

// The queue rows of the test's entities, oldest first.
QString sqlFila(const QString &colunas)
{
    // The key column is cast to a number so that the range compares by value. Ordering by the row
    // id makes fila[0] the first message queued.
    return QStringLiteral("SELECT %1 FROM velta.notificacao WHERE chave::numeric BETWEEN 96001 AND 96012"
                          " ORDER BY id_notificacao")
        .arg(colunas);
}

QString contaFila()
{
    // Uses the same key range as sqlFila(), so the count and the rows speak of the same messages.
    return QStringLiteral("SELECT count(*) FROM velta.notificacao WHERE chave::numeric BETWEEN 96001 AND 96012");
}

// Closes the preview when it shows, keeping its title and page count. The
// screen behind it comes back afterwards, which a modal driver would take
// for a new window.
class FechaPrevia : public QObject {
public:
    // Stays empty when no preview came up, so comparing it with the expected title also proves
    // that the window opened.
    QString titulo;
    int paginas = 0;
    FechaPrevia()
    {
        // The click that opens the preview returns only once the preview closes, so it has to be
        // handled from a timer that fires inside the modal loop. Ticks that find no window, or one
        // of another type, do nothing. Title and page count are copied before reject() ends that
        // loop.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *p = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
            if (!p)
                return;
            titulo = p->windowTitle();
            paginas = p->ppViewer1->pageCount();
            p->reject();
        });
        // Polling starts at construction, so the object must exist before the click that opens the
        // preview.
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

QByteArray bytesDoBanco(const BancoDetalhe &b, const QString &sql)
{
    // The bytes travel as hex text and are turned back here, so no text conversion can alter them:
    // "PK" arrives as 504b. The query stands in parentheses as a scalar subquery, so it must give
    // one column and no more than one row.
    return QByteArray::fromHex(b.valor(QStringLiteral("SELECT encode((%1), 'hex')").arg(sql)).toByteArray());
}

} // namespace

// The test functions share one database, one list and one screen, and run in the order of their
// declaration. init() puts back the sent flags, the queue and the token service before each
// function and each data row; registered tokens are not cleared.
class TestEnvioProposta : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void escolhaDoEnvio_data();
    void escolhaDoEnvio();
    void emailComAnexo_data();
    void emailComAnexo();
    void arquivosPrivadosNaoSeSobrepoem();
    void impressoAbrePrevia();
    void convitesWeb();
    void convitesSemDestinatario();
    void servicoDeTokenFalha();
    void aparencia();
    // Has to stay last: it closes the shared screen, list and database and works in another one
    // under another user.
    void compradorSemDireito();

private:
    // Finds a participant by process number and position, counted from 1. The tests need it
    // because the ids are not fixed by the fixture.
    double idParticipante(int processo, int posicao) const
    {
        return m_banco
            .valor(QStringLiteral("SELECT cf.id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor cf"
                                  " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                  " WHERE c.numero_processo = %1 AND cf.ordem = %2")
                       .arg(processo)
                       .arg(posicao))
            .toDouble();
    }
    // Needed after each opening of a database, so it is called from initTestCase() and again from
    // compradorSemDireito().
    void preparaDados();

    BancoDetalhe m_banco;
    // Declared before the screen, which is built on a reference to it; members are destroyed in
    // reverse order, so the screen goes first.
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
    ServicoToken m_servico;
};

void TestEnvioProposta::initTestCase()
{
    // Checked first because preparaDados() writes this port into the token address.
    QVERIFY(m_servico.porta() > 0);
    m_banco.abre(QStringLiteral("envio_proposta"));
    preparaDados();
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

// Positions send as E, W, I, E, ... (the fixture's rule); company 1 uses the
// portal, company 2 does not.
void TestEnvioProposta::preparaDados()
{
    // Each inner list is one participant. This process belongs to company 2, so its position 2,
    // stored as W, has no portal to go to.
    m_banco.processo(97001, 2, QStringLiteral("'{{100,200},{150,250},{120,220}}'"));
    m_banco.processo(97002, 1, QStringLiteral("'{{100,200},{150,250},{120,220},{90,80}}', p_encerradas => '{0,0,0,1}'"));
    // Position 1, the only E, is closed, and the update below turns positions 2 and 3 into printed
    // ones, so nobody is left to invite.
    m_banco.processo(97003, 2, QStringLiteral("'{{100},{150},{120}}', p_encerradas => '{1,0,0}'"));
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor cf SET formato_envio = 'I'"
                                 "  FROM velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = cf.id_cotacao_compra"
                                 "   AND c.numero_processo = 97003 AND cf.ordem > 1"));
    // The suppliers' purchasing addresses.
    m_banco.admin(QStringLiteral("INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail)"
                                 " SELECT id_entidade, 'compras' || (id_entidade - 96000) || '@fornecedor.com.br', 'CP'"
                                 "   FROM velta_ven.entidade WHERE id_entidade BETWEEN 96001 AND 96012"));
    // The address ends in a slash and the service receives "/token/" followed by the participant's
    // id. Only company 1 is given it.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.parametro_materiais SET url_criptografia_cotacao ="
                                 " 'http://127.0.0.1:%1/token/' WHERE codigo_empresa = 1")
                      .arg(m_servico.porta()));
}

void TestEnvioProposta::cleanupTestCase()
{
    // The screen goes before the list it refers to, and both before the database closes. After
    // compradorSemDireito() the two pointers are already empty and reset() does nothing.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestEnvioProposta::init()
{
    m_banco.erros.clear();
    // The counter is shared by all drivers and outlives them, so it is zeroed here and checked in
    // cleanup().
    testsupport::ModalDriver::problems() = 0;
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET enviou_proposta = 0"
                                 " WHERE codigo_fornecedor BETWEEN 96001 AND 96012"));
    m_banco.admin(QStringLiteral("DELETE FROM velta.notificacao"));
    // servicoDeTokenFalha() leaves the service answering 500; without this the next token request
    // would fail too.
    m_servico.status = 200;
    m_servico.caminhos.clear();
}

void TestEnvioProposta::cleanup()
{
    QCOMPARE(testsupport::ModalDriver::problems(), 0);
}

// ---------------------------------------------------------------------------

void TestEnvioProposta::escolhaDoEnvio_data()
{
    // The choice is the combo's index: 0 prints, 1 e-mails, 2 invites. The last two columns tell
    // whether the payment terms button and the attachment format show: both for e-mail, only the
    // terms for print, neither for web.
    QTest::addColumn<int>("processo");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("escolha");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("dica");
    QTest::addColumn<bool>("prazos");
    QTest::addColumn<bool>("formato");
    QTest::newRow("E-Mail") << 97001 << 1 << 1 << "Enviar Proposta" << "Enviar por E-mail a Proposta Compra" << true
                            << true;
    QTest::newRow("W sem portal mostra E-Mail")
        << 97001 << 2 << 1 << "Enviar Proposta" << "Enviar por E-mail a Proposta Compra" << true << true;
    QTest::newRow("Impresso") << 97001 << 3 << 0 << "Imprimir Proposta" << "Imprimir a Proposta Compra" << true
                              << false;
    QTest::newRow("Web") << 97002 << 2 << 2 << "Enviar Convite" << "Enviar Convite por E-mail da Proposta Compra"
                         << false << false;
}

void TestEnvioProposta::escolhaDoEnvio()
{
    QFETCH(int, processo);
    QFETCH(int, posicao);
    QFETCH(int, escolha);
    QFETCH(QString, legenda);
    QFETCH(QString, dica);
    QFETCH(bool, prazos);
    QFETCH(bool, formato);
    // A failed check inside the lambda leaves only the lambda; the failure is still recorded for
    // the test.
    QVERIFY(abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
        ParticipantColumn *c = coluna(t, posicao);
        QCOMPARE(c->ComboProposta->currentIndex(), escolha);
        QCOMPARE(c->btnEnviarProposta->text(), legenda);
        QCOMPARE(c->btnEnviarProposta->toolTip(), dica);
        QVERIFY(!c->btnEnviarProposta->icon().isNull());
        // isHidden() gives the widget's own setting, while isVisible() would also be false when a
        // parent is not shown.
        QCOMPARE(!c->btnCadastroPrazoPagamento->isHidden(), prazos);
        QCOMPARE(!c->cmbFormatoAnexo->isHidden(), formato);
        QCOMPARE(c->cmbFormatoAnexo->currentText(), QStringLiteral("PDF"));
        // An unknown letter leaves the choice as it is.
        detail::ProposalSending::ExibeTipoEnvioFornecedor(QStringLiteral("X"), *c, true);
        QCOMPARE(c->ComboProposta->currentIndex(), escolha);
        // Choosing another entry applies its row, as a click does.
        c->ComboProposta->setCurrentIndex(escolha == 0 ? 1 : 0);
        // From print (0) the choice moves to e-mail (1); from e-mail or web (1 or 2) it moves to
        // print (0). The format combo must follow, showing only in the first case.
        QCOMPARE(c->btnEnviarProposta->text(),
                 escolha == 0 ? QStringLiteral("Enviar Proposta") : QStringLiteral("Imprimir Proposta"));
        QCOMPARE(!c->cmbFormatoAnexo->isHidden(), escolha == 0);
        // Print and e-mail both show the terms button, so the web row, which began without it,
        // must get it back.
        QVERIFY(!c->btnCadastroPrazoPagamento->isHidden());
    }));
}

// ---------------------------------------------------------------------------

void TestEnvioProposta::emailComAnexo_data()
{
    // The signature is how the file's bytes begin: a PDF with "%PDF", an xlsx with "PK" because it
    // is a zip archive.
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("assinatura");
    QTest::newRow("PDF") << 0 << "COTACAO.PDF" << QByteArray("%PDF");
    QTest::newRow("Excel") << 1 << "COTACAO.xlsx" << QByteArray("PK");
}

void TestEnvioProposta::emailComAnexo()
{
    QFETCH(int, formato);
    QFETCH(QString, nome);
    QFETCH(QByteArray, assinatura);
    const double id = idParticipante(97001, 1);
    // Filled while the form is open and compared after it has closed.
    QString caminho, linhaAnexo, assunto;
    // Has to be read while the form is open, because the folder is gone once the sending ends.
    QFile::Permissions permissoesPasta;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97001, [&](TF_CotacaoCompraDetalhe &t) {
        ParticipantColumn *c = coluna(t, 1);
        c->cmbFormatoAnexo->setCurrentIndex(formato);
        // Set up before the click, which does not return until the windows are closed. The form is
        // matched by its name; the confirmation and the success message follow in that order.
        testsupport::ModalDriver driver;
        driver
            .on(QStringLiteral("F_Notify"),
                [&](QWidget *w) {
                    auto *n = qobject_cast<TF_Notify *>(w);
                    QCOMPARE(n->listaAnexos.count(), 1);
                    caminho = n->listaAnexos.begin()->value.caminhoArquivo;
                    permissoesPasta = QFileInfo(QFileInfo(caminho).path()).permissions();
                    linhaAnexo = n->lvAnexos->topLevelItem(0)->text(0);
                    assunto = n->edtAssunto->text();
                    enviaNotificacao(w);
                })
            .next(testsupport::ModalDriver::press(QMessageBox::Yes))
            .next(testsupport::ModalDriver::press(QMessageBox::Ok));
        c->btnEnviarProposta->click();
        // Fails when one of the expected windows never came.
        QVERIFY(driver.finished());
        // The open screen must show the new state by itself, without the process being opened
        // again.
        QCOMPARE(c->imgFornecedor->toolTip(), QStringLiteral("Liberado para digitação de preços"));
        QCOMPARE(c->Q_Fornecedor.field(QStringLiteral("ENVIOU_PROPOSTA")).asInteger(), 1);
    }));
    QVERIFY(m_banco.erros.isEmpty());

    // The file was written in a folder of its own, readable by the user only, and removed afterwards.
    QCOMPARE(QFileInfo(caminho).fileName(), nome);
    QCOMPARE(permissoesPasta & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // Looks at the folder, not just the file, so an empty folder left behind fails too.
    QVERIFY(!QFileInfo::exists(QFileInfo(caminho).path()));
    QCOMPARE(linhaAnexo, nome);
    // The form still shows the placeholder; it is filled in the queued message, whose subject
    // below has 2024/97001 in its place.
    QCOMPARE(assunto, QStringLiteral("Solicitação de cotação - Processo <NUMERO_PROCESSO>"));

    // One queue row for the participant, its placeholders filled, its attachment under the expected name.
    const QList<QStringList> fila = m_banco.sessao().rows(sqlFila(QStringLiteral("destinatario, assunto, mensagem, chave, id_notificacao")));
    // The indexes below follow the column list above: 0 is the recipient, 3 the key and 4 the row
    // id.
    QCOMPARE(fila.size(), 1);
    // Supplier 96001 has the address numbered 96001 - 96000 = 1.
    QCOMPARE(fila[0][0], QStringLiteral("compras1@fornecedor.com.br"));
    QCOMPARE(fila[0][1], QStringLiteral("Solicitação de cotação - Processo 2024/97001"));
    QVERIFY2(fila[0][2].contains(QStringLiteral("à ALFA FERRAGENS LTDA proposta")), qPrintable(fila[0][2]));
    QVERIFY(fila[0][2].contains(QStringLiteral("(") + nome + QStringLiteral(")")));
    QVERIFY(fila[0][2].contains(QStringLiteral("Prezado(a) VENDEDOR 1,")));
    QCOMPARE(fila[0][3], QStringLiteral("96001"));
    // arg() replaces the lowest marker left, so the row id goes into %1 here and %2 stays open.
    // Each later arg() then fills %2 with the column it wants.
    const QString anexo = QStringLiteral("SELECT %2 FROM velta.notificacao_anexo WHERE id_notificacao = %1").arg(fila[0][4]);
    QCOMPARE(m_banco.valor(anexo.arg(QStringLiteral("count(*)"))).toInt(), 1);
    QCOMPARE(m_banco.valor(anexo.arg(QStringLiteral("nome_arquivo"))).toString(), nome);
    const QByteArray bytes = bytesDoBanco(m_banco, anexo.arg(QStringLiteral("anexo")));
    QVERIFY(bytes.startsWith(assinatura));

    // The stored file is this participant's form.
    QTemporaryDir dir;
    const QString copia = dir.filePath(nome);
    QFile f(copia);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Flushes the bytes to disk before the readers below open the file by its path.
    f.close();
    // The PDF is recognised by its text, which must name this supplier and not the next one; the
    // spreadsheet by the participant id stored in it.
    if (formato == 0) {
        const QString texto = pdftools::pages(copia).join(QLatin1Char('\n'));
        QVERIFY(texto.contains(QStringLiteral("ALFA FERRAGENS LTDA")));
        QVERIFY(texto.contains(QStringLiteral("Processo Compra:")));
        QVERIFY(!texto.contains(QStringLiteral("BETA FERRAMENTAS")));
        const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
        QDir().mkpath(pasta);
        // QFile::copy() does not overwrite, so a copy from an earlier run would make it fail. The
        // first run has nothing to remove, so the result is ignored.
        QFile::remove(pasta + QStringLiteral("/COTACAO.PDF"));
        QVERIFY(QFile::copy(copia, pasta + QStringLiteral("/COTACAO.PDF")));
    } else {
        QCOMPARE(PlanilhaProposta::le(copia).idCotacaoCompraFornecedor, id);
    }
    // Sent: the flag and the form it went by.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT enviou_proposta || formato_envio FROM velta_mat.cotacao_compra_fornecedor"
                                          " WHERE id_cotacao_compra_fornecedor = %1").arg(id, 0, 'f', 0)).toString(),
             QStringLiteral("1E"));
}

// Two proposals written at once, from a current folder nobody may write:
// each in its own private folder, each holding its own participant's form.
void TestEnvioProposta::arquivosPrivadosNaoSeSobrepoem()
{
    QTemporaryDir fechada;
    // Without write permission, a file created by a bare name in the current folder would fail.
    QVERIFY(QFile::setPermissions(fechada.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(fechada.path()));
    // Kept outside the block so that the folder can be looked for after its owner is destroyed.
    QString pastaA;
    {
        using detail::ArquivoProposta;
        ArquivoProposta a(idParticipante(97001, 1), ArquivoProposta::Formato::Pdf);
        // Has the same file name as the first one, so only the folder keeps the two apart. The
        // third is for the same participant in the other format.
        ArquivoProposta b(idParticipante(97001, 2), ArquivoProposta::Formato::Pdf);
        ArquivoProposta c(idParticipante(97001, 2), ArquivoProposta::Formato::Planilha);
        // Restored before the first check, so a failure below does not leave the later tests in
        // the closed folder.
        QDir::setCurrent(antes);
        pastaA = QFileInfo(a.caminho()).path();
        QCOMPARE(a.nome(), QStringLiteral("COTACAO.PDF"));
        QCOMPARE(b.nome(), QStringLiteral("COTACAO.PDF"));
        QCOMPARE(c.nome(), QStringLiteral("COTACAO.xlsx"));
        QVERIFY(a.caminho() != b.caminho());
        QVERIFY(QFileInfo(a.caminho()).path() != QFileInfo(b.caminho()).path());
        for (const ArquivoProposta *arq : {&a, &b, &c}) {
            const QFileInfo info(arq->caminho());
            QCOMPARE(info.fileName(), arq->nome());
            QCOMPARE(QFileInfo(info.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                     QFile::Permissions());
            QVERIFY(!info.isExecutable());
            // The files must lie outside the current folder of the moment they were made.
            QVERIFY(!info.path().startsWith(fechada.path()));
        }
        const QString textoA = pdftools::pages(a.caminho()).join(QString());
        const QString textoB = pdftools::pages(b.caminho()).join(QString());
        QVERIFY(textoA.contains(QStringLiteral("ALFA FERRAGENS LTDA")));
        QVERIFY(!textoA.contains(QStringLiteral("BETA FERRAMENTAS LTDA")));
        QVERIFY(textoB.contains(QStringLiteral("BETA FERRAMENTAS LTDA")));
        QCOMPARE(PlanilhaProposta::le(c.caminho()).idCotacaoCompraFornecedor, idParticipante(97001, 2));
    }
    QDir::setCurrent(antes);
    // The three objects ended with the block, and the first one's folder must have gone with it.
    QVERIFY(!QFileInfo::exists(pastaA));
    // Gives back the write permission before QTemporaryDir removes the folder at the end of the
    // function.
    QFile::setPermissions(fechada.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestEnvioProposta::impressoAbrePrevia()
{
    // Starts from another value, so that the F found below can only come from the printing.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.fornecedor SET forma_envio_cotacao = 'E' WHERE codigo_fornecedor = 96003"));
    QString titulo;
    int paginas = 0;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97001, [&](TF_CotacaoCompraDetalhe &t) {
        ParticipantColumn *c = coluna(t, 3);
        QCOMPARE(c->ComboProposta->currentIndex(), 0);
        // Must be watching before the click, which returns only when the preview has closed.
        FechaPrevia previa;
        c->btnEnviarProposta->click();
        titulo = previa.titulo;
        paginas = previa.paginas;
        QCOMPARE(c->imgFornecedor->toolTip(), QStringLiteral("Liberado para digitação de preços"));
    }));
    QVERIFY(m_banco.erros.isEmpty());
    QCOMPARE(titulo, QStringLiteral("Visualização"));
    QVERIFY(paginas >= 1);
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT forma_envio_cotacao FROM velta_mat.fornecedor WHERE codigo_fornecedor = 96003")).toString(),
             QStringLiteral("F"));
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT enviou_proposta || formato_envio FROM velta_mat.cotacao_compra_fornecedor"
                                          " WHERE id_cotacao_compra_fornecedor = %1").arg(idParticipante(97001, 3), 0, 'f', 0)).toString(),
             QStringLiteral("1I"));
    // Nothing was queued for a printed proposal.
    QCOMPARE(m_banco.valor(contaFila()).toInt(), 0);
}

// Company 1 uses the portal: the web participant gets its own link, whose
// token the server now knows; the e-mail one the company's fixed link; the
// printed and the closed ones nothing.
void TestEnvioProposta::convitesWeb()
{
    int destinatarios = 0;
    QString assunto;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97002, [&](TF_CotacaoCompraDetalhe &t) {
        testsupport::ModalDriver driver;
        driver
            .on(QStringLiteral("F_Notify"),
                [&](QWidget *w) {
                    auto *n = qobject_cast<TF_Notify *>(w);
                    // Two of the four: position 1 by e-mail and position 2 by web. Position 3 is
                    // printed and position 4 closed.
                    destinatarios = n->qryDestinatario.recordCount();
                    assunto = n->edtAssunto->text();
                    QCOMPARE(n->listaAnexos.count(), 0);
                    enviaNotificacao(w);
                })
            .next(testsupport::ModalDriver::press(QMessageBox::Yes))
            .next(testsupport::ModalDriver::press(QMessageBox::Ok));
        t.findChild<QToolButton *>(QStringLiteral("b_EnviarConvite"))->click();
        QVERIFY(driver.finished());
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(destinatarios, 2);
    QCOMPARE(assunto, QStringLiteral("Convite para cotação on-line - Processo <NUMERO_PROCESSO>"));

    const QString idWeb = QString::number(idParticipante(97002, 2), 'f', 0);
    // Exactly one request, for the web participant; the e-mail one gets the fixed link without
    // asking for a token.
    QCOMPARE(m_servico.caminhos, QList<QByteArray>({"/token/" + idWeb.toLatin1()}));
    const QList<QStringList> fila = m_banco.sessao().rows(sqlFila(QStringLiteral("chave, mensagem")));
    QCOMPARE(fila.size(), 2);
    QCOMPARE(fila[0][0], QStringLiteral("96001"));
    // The line breaks on both sides prove that the link ends there, with no token after it.
    QVERIFY2(fila[0][1].contains(QStringLiteral("\nhttps://cotacoes.serraverde.com.br\n")), qPrintable(fila[0][1]));
    QCOMPARE(fila[1][0], QStringLiteral("96002"));
    const QString token = QString::fromLatin1(tokenDe(idWeb.toLatin1()));
    QVERIFY2(fila[1][1].contains(QStringLiteral("\nhttp://127.0.0.1:8088/p/") + token + QLatin1Char('\n')),
             qPrintable(fila[1][1]));
    QVERIFY(!fila[1][1].contains(QStringLiteral("<LINK_COTACAO>")));

    // The portal binds its session with the token of the link.
    testsupport::Connection portal(QStringLiteral("velta_web"), m_banco.sessao().database());
    // Asked as the portal's own database user. Getting the participant's id back proves that the
    // token in the message is the one registered for him.
    QCOMPARE(portal.value(QStringLiteral("SELECT pkg_cotacao_web.vincula_sessao('%1')").arg(token)).toString(), idWeb);
    // Invitations do not mark the proposals as sent.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT sum(enviou_proposta) FROM velta_mat.cotacao_compra_fornecedor cf"
                                          " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                          " WHERE c.numero_processo = 97002")).toInt(),
             0);
}

// Only printed and closed participants: the warning, no form.
void TestEnvioProposta::convitesSemDestinatario()
{
    QString aviso;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97003, [&](TF_CotacaoCompraDetalhe &t) {
        // The one step presses Ok and keeps the warning's text for the comparison below.
        testsupport::ModalDriver driver({testsupport::ModalDriver::press(QMessageBox::Ok, &aviso)});
        t.findChild<QToolButton *>(QStringLiteral("b_EnviarConvite"))->click();
        QVERIFY(driver.finished());
    }));
    QCOMPARE(aviso, QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."));
    QCOMPARE(m_banco.valor(contaFila()).toInt(), 0);
}

// The token service fails: the error is reported, no form opens, nothing is queued or registered.
void TestEnvioProposta::servicoDeTokenFalha()
{
    m_servico.status = 500;
    // Counted before the click because convitesWeb() leaves its token registered and init() does
    // not clear that table.
    const int tokens = m_banco.valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_web_token")).toInt();
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97002, [&](TF_CotacaoCompraDetalhe &t) {
        // No window may open: a notification form left open would hold the test here.
        coluna(t, 2)->btnEnviarProposta->click();
        // The web column's button must leave the open record unsent as well.
        QCOMPARE(coluna(t, 2)->Q_Fornecedor.field(QStringLiteral("ENVIOU_PROPOSTA")).asInteger(), 0);
    }));
    QCOMPARE(m_banco.erros.size(), 1);
    // The service was reached once, so the error comes from its answer and the request was not
    // repeated.
    QCOMPARE(m_servico.caminhos.size(), 1);
    QCOMPARE(m_banco.valor(contaFila()).toInt(), 0);
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_web_token")).toInt(), tokens);
}

// A look-only buyer may preview the form but neither mark it sent nor
// register a portal token; nothing is queued for him.
void TestEnvioProposta::compradorSemDireito()
{
    // The shared objects are closed in the same order as in cleanupTestCase(), because the next
    // opening is for a different user and database.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
    m_banco.abre(QStringLiteral("envio_proposta_rlima"), QStringLiteral("rlima"));
    preparaDados();
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET enviou_proposta = 0"
                                 " WHERE codigo_fornecedor BETWEEN 96001 AND 96012"));
    // Drops whatever the preparation left, so that the count below covers the two clicks alone.
    m_banco.erros.clear();
    ListaTeste lista;
    // Built after the list it refers to, so it is destroyed before it.
    TF_CotacaoCompraDetalhe tela(lista);
    QVERIFY(abreProcesso(tela, lista, 97002, [&](TF_CotacaoCompraDetalhe &t) {
        FechaPrevia previa;
        coluna(t, 3)->btnEnviarProposta->click(); // printed
        QCOMPARE(previa.titulo, QStringLiteral("Visualização"));
        coluna(t, 2)->btnEnviarProposta->click(); // web
    }));
    // One refusal for each click: marking the printed proposal as sent, then registering the web
    // participant's token.
    QCOMPARE(m_banco.erros.size(), 2);
    // The token was fetched before the refusal, so the request alone does not show that it was
    // registered.
    QCOMPARE(m_servico.caminhos.size(), 1);
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT sum(enviou_proposta) FROM velta_mat.cotacao_compra_fornecedor cf"
                                          " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                          " WHERE c.numero_processo = 97002")).toInt(),
             0);
    // Compared with zero, not with an earlier count, because no token has been registered in this
    // database.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_web_token")).toInt(), 0);
    QCOMPARE(m_banco.valor(contaFila()).toInt(), 0);
}

// The columns' sending controls as the buyer sees them, in Portuguese and English.
void TestEnvioProposta::aparencia()
{
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97002, [&](TF_CotacaoCompraDetalhe &t) {
        // Lets the event loop lay out and paint the screen before it is grabbed.
        QTest::qWait(50);
        QVERIFY(t.grab().save(pasta + QStringLiteral("/envio_proposta_pt.png")));
        // Language 3 is English and 1 is Portuguese, as the captions checked after each change
        // show.
        idiomas->setActiveLanguage(3);
        QApplication::processEvents(); // the language change reaches the windows as an event
        QCOMPARE(coluna(t, 1)->btnEnviarProposta->text(), QStringLiteral("Send Proposal"));
        QTest::qWait(50);
        QVERIFY(t.grab().save(pasta + QStringLiteral("/envio_proposta_en.png")));
        // The language is shared by the whole program. compradorSemDireito() runs after this one
        // and expects the preview's Portuguese title, so it must be put back.
        idiomas->setActiveLanguage(1);
        QApplication::processEvents();
        QCOMPARE(coluna(t, 3)->btnEnviarProposta->text(), QStringLiteral("Imprimir Proposta"));
    }));
}

// Creates the application object the widgets need and runs the private slots. The moc file is
// included because the Q_OBJECT class is declared in this source; the two helper classes connect
// only lambdas and do without it.
QTEST_MAIN(TestEnvioProposta)
#include "tst_envio_proposta.moc"
