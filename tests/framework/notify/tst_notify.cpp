// The notification form and queue on the real server: recipients and
// senders as the form opens, sending with templates, attachments and typed
// addresses, the refusals, the selection buttons, the attachment list, and
// notificar writing beside the caller's open transaction, going on after a
// failure.
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/notify/NotifyRules.h"
#include "library/U_Datamodule_Library.h"
#include "framework/notify/U_Notify.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <optional>

namespace {

// Answers every message box (the given button when it has one, else OK) and
// records its text; other modal windows go to `outra`, or are cancelled.
class Respostas {
public:
    // The driver's timer fires only while events are processed, so a Respostas has to exist before
    // the click that opens a box and until that click returns; the click blocks in the box's own
    // loop and the answer comes from inside it.
    explicit Respostas(QMessageBox::StandardButton resposta = QMessageBox::Yes,
                       std::function<void(QWidget *)> outra = {})
        : m_driver([this, resposta, outra](QWidget *w) {
              if (auto *box = qobject_cast<QMessageBox *>(w)) {
                  textos << box->text();
                  // button() gives null for a box that lacks the wanted button. So the default Yes
                  // answers the confirmation, and the success or warning boxes that follow fall
                  // back to OK.
                  QAbstractButton *b = box->button(resposta);
                  (b ? b : box->button(QMessageBox::Ok))->click();
              } else if (outra) {
                  outra(w);
              } else if (auto *d = qobject_cast<QDialog *>(w)) {
                  d->reject();
              }
          })
    {
    }
    // Texts in the order the boxes appeared. Declared before m_driver so that it is built first
    // and destroyed last, as the driver's callback writes to it.
    QStringList textos;
    int timedOut() const { return m_driver.timedOut; }

private:
    testsupport::ModalDriver m_driver;
};

// Stands in for the desktop's program: remembers the file it was asked to open.
class Abridor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls the handler by its name, "abre", so this has to remain a slot of a
    // Q_OBJECT class with this exact name.
    void abre(const QUrl &url) { urls << url; }
};

QByteArray bytesDe(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lower-case hex, the form in which the server's md5() returns its text, so the two can be
// compared as strings.
QString md5(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

// The first text expected wherever the send button is clicked: the form asks this before it checks
// the fields or the selection.
const QString kConfirma = QStringLiteral("Deseja Enviar as Notificações?");
const QString kTabela = QStringLiteral("VELTA_MAT.PROCESSO_COMPRA");

} // namespace

// init runs before each test and again before each data row, so the tests start from the same
// addresses and an empty queue, whereas the database, the session and the two files last for the
// whole run.
class TestNotify : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void abreDestinatarios_data();
    void abreDestinatarios();
    void enviaNotificacoes();
    void validacao_data();
    void validacao();
    void botoesDeSelecao();
    void modeloPelaPesquisa();
    void outroEmailPelaPesquisa();
    void anexosNaTela();
    void notificarFalhaNaoInterrompe_data();
    void notificarFalhaNaoInterrompe();
    void notificarForaDaTransacaoDoChamador();

private:
    std::unique_ptr<TF_Notify> abreForm(int processo, const QList<double> &entidades, bool anexos = true);
    QList<QStringList> linhas(const QString &sql);
    int conta(const QString &sql) { return linhas(sql).value(0).value(0).toInt(); }
    QStringList destinatarios(TF_Notify &form, const QString &campo);
    QString arquivo(const QString &nome, const QByteArray &conteudo);
    TNotificacoes notificacao(double entidade, TEntidade *e);

    QString m_db;
    std::optional<testsupport::BuyerSession> m_sessao;
    QTemporaryDir m_dir;
    // Handed to the form by address in abreForm, so it is a member that outlives the forms made
    // there; tests also add tags through it after the form is open.
    TListaEntidades m_entidades;
    QString m_proposta;
    QString m_soAlfa;
};

void TestNotify::initTestCase()
{
    // Expected texts such as "2.93 Kb" have a decimal point, so the default locale is fixed and
    // the machine's settings play no part.
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
    m_db = testsupport::freshDatabase(QStringLiteral("notify"));
    // Only 90001 has a code and only 90003 lacks nome, which lets abreDestinatarios check that the
    // id stands in for an absent code and that a null nome does not empty the company name.
    testsupport::adminExec(
        m_db, "INSERT INTO velta_ven.entidade (id_entidade, codigo_entidade, razao_social, nome) VALUES "
              "(90001, 501, 'Alfa Embalagens Ltda', 'Alfa Embalagens Ltda'), "
              "(90002, NULL, 'Beta Química S.A.', 'Beta Química S.A.'), "
              "(90003, NULL, 'Gama Transportes', NULL), "
              "(90004, NULL, 'Delta Metais', 'Delta Metais')");
    m_sessao.emplace(m_db);

    // 3000 bytes that run through all 256 values, zero included, so a conversion to text or a cut
    // at a zero byte on the way to the server changes the checksum. The size shows as 3000 / 1024
    // = 2.93 Kb.
    QByteArray binario;
    for (int i = 0; i < 3000; ++i)
        binario.append(char(i % 256));
    m_proposta = arquivo(QStringLiteral("proposta.pdf"), binario);
    m_soAlfa = arquivo(QStringLiteral("so_alfa.txt"), "texto\n");
}

void TestNotify::cleanupTestCase()
{
    m_sessao.reset();
}

void TestNotify::init()
{
    // Sending registers newly typed addresses, so the address rows are put back as well as the
    // queue emptied. 90001 gets CP and FI addresses, 90002 only FI, 90004 only CP and 90003 none,
    // which covers the cases of the choice by process.
    testsupport::adminExec(
        m_db, "DELETE FROM velta.notificacao; "
              "DELETE FROM velta_ven.entidade_email WHERE id_entidade BETWEEN 90001 AND 90004; "
              "INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail) VALUES "
              "(90001, 'alfa.vendas@alfa.com.br', 'CP'), (90001, 'alfa.fin@alfa.com.br', 'FI'), "
              "(90001, 'alfa.compras@alfa.com.br', 'CP'), (90002, 'beta.fin@beta.com.br', 'FI'), "
              "(90004, 'Delta.Vendas@delta.com.br', 'CP')");
    m_entidades.clear();
}

// Creates the folders on the way, which is how "outra/so_alfa.txt" can share its file name with
// another file. A failed write ends the program through qFatal, since QVERIFY cannot be used in a
// function that returns a value.
QString TestNotify::arquivo(const QString &nome, const QByteArray &conteudo)
{
    const QString path = m_dir.filePath(nome);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QList<QStringList> TestNotify::linhas(const QString &sql)
{
    // Runs beside Database1()'s transaction, not inside it: notificarForaDaTransacaoDoChamador
    // relies on rows that the caller has not committed being invisible here.
    return m_sessao->rows(sql);
}

// The entities are keyed by the same text that find() is given later, such as "90001". The form
// comes back filled but not shown, and the fixed 1 is the company code that enviaNotificacoes
// finds in the stored rows.
std::unique_ptr<TF_Notify> TestNotify::abreForm(int processo, const QList<double> &entidades, bool anexos)
{
    m_entidades.clear();
    for (double id : entidades)
        m_entidades.add(notify::textoChave(id), TEntidade(id));
    auto form = std::make_unique<TF_Notify>();
    form->gerenciarNotificacoes(kTabela, &m_entidades, anexos, 1, processo);
    return form;
}

// Reads by row number with valueAt and so leaves the query's current record alone;
// outroEmailPelaPesquisa needs this, as the address button works on the current record.
QStringList TestNotify::destinatarios(TF_Notify &form, const QString &campo)
{
    db::Query &q = form.qryDestinatario;
    const int coluna = q.field(campo).index();
    QStringList valores;
    for (int r = 0; r < q.recordCount(); ++r)
        valores << notify::textoChave(q.valueAt(r, coluna));
    return valores;
}

// The texts contain placeholders, so a stored row shows whether they were replaced. n.Entidade is
// a bare pointer to the caller's entity, which has to live until notificar returns; null is
// allowed and leaves the placeholders as they are.
TNotificacoes TestNotify::notificacao(double entidade, TEntidade *e)
{
    TNotificacoes n;
    n.chave = entidade;
    n.tabela = QStringLiteral("VELTA_MAT.ORDEM_COMPRA");
    n.remetente = QStringLiteral("compras@serraverde.com.br");
    n.destinatario = QStringLiteral("contato@fornecedor.com.br");
    n.assunto = QStringLiteral("Ordem <NUMERO_ORDEM_COMPRA>");
    n.mensagem = QStringLiteral("Anexos: <LISTA_ANEXO>");
    n.nome = QStringLiteral("Fornecedor");
    n.codigoEmpresa = 1;
    n.idProcesso = 2;
    n.Entidade = e;
    return n;
}

void TestNotify::abreDestinatarios_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<bool>("anexos");
    QTest::addColumn<QStringList>("emails");
    QTest::addColumn<QStringList>("remetentes");
    const QString usuario = QStringLiteral("msilva@serraverde.com.br");
    // Process 2 picks the CP addresses and process 1 the FI ones. For 90001 the two CP addresses
    // are joined with ";" in the order inserted, and the FI one between them is skipped.
    QTest::newRow("compras, com anexos") << 2 << true
                                         << QStringList{"alfa.vendas@alfa.com.br;alfa.compras@alfa.com.br",
                                                        "", "", "Delta.Vendas@delta.com.br"}
                                         << QStringList{"compras@serraverde.com.br", usuario};
    QTest::newRow("financeiro, sem anexos")
        << 1 << false << QStringList{"alfa.fin@alfa.com.br", "beta.fin@beta.com.br", "", ""}
        << QStringList{"cotacoes@serraverde.com.br", usuario};
    QTest::newRow("outro processo") << 7 << true << QStringList{"", "", "", ""} << QStringList{usuario};
}

void TestNotify::abreDestinatarios()
{
    QFETCH(int, processo);
    QFETCH(bool, anexos);
    QFETCH(QStringList, emails);
    QFETCH(QStringList, remetentes);
    auto form = abreForm(processo, {90001, 90002, 90003, 90004}, anexos);

    QCOMPARE(destinatarios(*form, "SELECIONADO"), (QStringList{"1", "1", "1", "1"}));
    QCOMPARE(destinatarios(*form, "ID_ENTIDADE"), (QStringList{"90001", "90002", "90003", "90004"}));
    QCOMPARE(destinatarios(*form, "CODIGO_CLIENTE"), (QStringList{"501", "90002", "90003", "90004"}));
    QCOMPARE(destinatarios(*form, "RAZAO_SOCIAL"),
             (QStringList{"Alfa Embalagens Ltda", "Beta Química S.A.", "Gama Transportes", "Delta Metais"}));
    QCOMPARE(destinatarios(*form, "EMAIL"), emails);

    QStringList itens;
    for (int i = 0; i < form->cmbRemetente->count(); ++i)
        itens << form->cmbRemetente->itemText(i);
    QCOMPARE(itens, remetentes);
    QCOMPARE(form->cmbRemetente->currentText(), remetentes.first());

    // The form is never shown in this test, so isVisible() would be false for everything;
    // isVisibleTo asks whether the panel would appear along with the form. Without the panel the
    // message field is 378 - 248 = 130 pixels taller.
    QCOMPARE(form->findChild<QGroupBox *>("pnlAnexo")->isVisibleTo(form.get()), anexos);
    QCOMPARE(form->meMensagens->height(), anexos ? 248 : 378);
}

void TestNotify::enviaNotificacoes()
{
    auto form = abreForm(2, {90001, 90004});
    TEntidade *alfa = m_entidades.find("90001");
    // Only this entity gets the <LISTA_ANEXO> tag. It is added empty and the names of the
    // attachments take its place on sending; the other entity has no such tag, and its stored
    // message keeps the placeholder.
    alfa->adicionarTag("<NUMERO_PROCESSO>", "2026/15");
    alfa->adicionarTag("<LISTA_ANEXO>", "");
    m_entidades.find("90004")->adicionarTag("<NUMERO_PROCESSO>", "2026/15");

    auto anexo = [](const QString &path) {
        TAnexo a;
        a.caminhoArquivo = path;
        a.nomeArquivo = QFileInfo(path).fileName();
        a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(path);
        return a;
    };
    // The second argument is an entity id: with 0 the file goes to both recipients, with 90001
    // only to that one. Two files thus give three attachment rows.
    QVERIFY(form->adicionarAnexo(anexo(m_proposta), 0));
    QVERIFY(form->adicionarAnexo(anexo(m_soAlfa), 90001));
    // Written in lower case while the tag is in upper case: the stored subject, "Cotação 2026/15",
    // shows that the match ignores case.
    form->edtAssunto->setText("Cotação <numero_processo>");
    form->meMensagens->setPlainText("Segue: <LISTA_ANEXO>\nProcesso <NUMERO_PROCESSO>");

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->lvAnexos->topLevelItemCount(), 2);
    form->grab().save(QStringLiteral("/tmp/tf_notify.png"));

    // An address typed over Delta's, the cell editor still open when sending.
    ui::DataGrid *grid = form->grdDestinatario;
    const QModelIndex celula = grid->dataModel()->index(1, grid->dataModel()->columnOf("EMAIL"));
    grid->setCurrentIndex(celula);
    grid->edit(celula);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(celula));
    QVERIFY(editor);
    // The text exists only in the open editor when the send button is clicked, so the form has to
    // commit it first. The spaces around the addresses must disappear, and the first address
    // differs from the registered one in case alone.
    editor->setText(" delta.vendas@DELTA.com.br ; novo.contato@Delta.com.br");

    Respostas respostas;
    form->findChild<QToolButton *>("btnEnviar")->click();
    QCOMPARE(respostas.textos, (QStringList{kConfirma, "Notificações Geradas com Sucesso!"}));
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));

    // The creation time cannot be compared with a fixed text, so the server turns it into a yes or
    // no: "true" when it is under an hour old.
    const auto rows = linhas(
        "SELECT chave, id_processo_notificacao, usuario_criacao, tipo, remetente, destinatario, assunto, "
        "mensagem, "
        "       enviado, tabela, codigo_empresa, (data_criacao > localtimestamp - interval '1 hour')::text "
        "  FROM velta.notificacao ORDER BY chave");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0],
             (QStringList{"90001", "2", "MSILVA", "E", "compras@serraverde.com.br",
                          "alfa.vendas@alfa.com.br;alfa.compras@alfa.com.br", "Cotação 2026/15",
                          "Segue: proposta.pdf; so_alfa.txt\nProcesso 2026/15", "0", kTabela, "1", "true"}));
    // Delta has no attachment placeholder: the text keeps it.
    QCOMPARE(rows[1], (QStringList{"90004", "2", "MSILVA", "E", "compras@serraverde.com.br",
                                   "delta.vendas@DELTA.com.br;novo.contato@Delta.com.br", "Cotação 2026/15",
                                   "Segue: <LISTA_ANEXO>\nProcesso 2026/15", "0", kTabela, "1", "true"}));

    const QString binario = md5(bytesDe(m_proposta));
    const QString texto = md5(bytesDe(m_soAlfa));
    QCOMPARE(linhas("SELECT n.chave, a.nome_arquivo, md5(a.anexo), length(a.anexo) "
                    "  FROM velta.notificacao n JOIN velta.notificacao_anexo a USING (id_notificacao) "
                    " ORDER BY n.chave, a.nome_arquivo"),
             (QList<QStringList>{{"90001", "proposta.pdf", binario, "3000"},
                                 {"90001", "so_alfa.txt", texto, "6"},
                                 {"90004", "proposta.pdf", binario, "3000"}}));

    // The typed address is registered once, lower-cased; the one known in
    // another letter case is not registered again.
    QCOMPARE(linhas("SELECT email, tipo_mail FROM velta_ven.entidade_email WHERE id_entidade = 90004 "
                    "ORDER BY id_entidade_email"),
             (QList<QStringList>{{"Delta.Vendas@delta.com.br", "CP"}, {"novo.contato@delta.com.br", "CP"}}));
    QCOMPARE(conta("SELECT count(*) FROM velta_ven.entidade_email WHERE id_entidade = 90001"), 3);
}

void TestNotify::validacao_data()
{
    QTest::addColumn<double>("entidade");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("aviso");
    const QString alfa = QStringLiteral("90001 - Alfa Embalagens Ltda!");
    QTest::newRow("mensagem em branco") << 90001.0 << "mensagem"
                                        << " \n "
                                        << "É Necessário Informar uma Mensagem para a Entidade: " + alfa;
    QTest::newRow("sem remetente") << 90001.0 << "remetente"
                                   << ""
                                   << "É Necessário Informar o Remetente para a Entidade: " + alfa;
    QTest::newRow("assunto em branco") << 90001.0 << "assunto"
                                       << "  "
                                       << "É Necessário Informar o Assunto para a Entidade: " + alfa;
    // No field is spoiled here. The entity has only an FI address, so for process 2 the form opens
    // with an empty e-mail, and that alone stops the sending.
    QTest::newRow("entidade sem e-mail de compras")
        << 90002.0 << ""
        << ""
        << "É Necessário informar o Email para a Entidade: 90002 - Beta Química S.A.!";
    // A ";" at the end leaves an empty last address, which counts as invalid rather than being
    // dropped.
    QTest::newRow("lista terminada em ;") << 90001.0 << "email"
                                          << "alfa.vendas@alfa.com.br;"
                                          << "Email Inválido para a Entidade: " + alfa;
    QTest::newRow("segundo endereço inválido") << 90001.0 << "email"
                                               << "alfa.vendas@alfa.com.br; alfa@@alfa.com.br"
                                               << "Email Inválido para a Entidade: " + alfa;
}

void TestNotify::validacao()
{
    QFETCH(double, entidade);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, aviso);
    auto form = abreForm(2, {entidade});
    // Starts with valid texts and then spoils at most one field, so the warning can be traced to
    // that field or to the entity itself.
    form->edtAssunto->setText("Assunto");
    form->meMensagens->setPlainText("Mensagem");
    if (campo == "mensagem")
        form->meMensagens->setPlainText(valor);
    else if (campo == "assunto")
        form->edtAssunto->setText(valor);
    else if (campo == "remetente")
        form->cmbRemetente->setCurrentIndex(-1);
    else if (campo == "email")
        QVERIFY(form->grdDestinatario->dataModel()->setData(
            form->grdDestinatario->dataModel()->index(0,
                                                      form->grdDestinatario->dataModel()->columnOf("EMAIL")),
            valor));
    form->show();
    const int enderecos = conta("SELECT count(*) FROM velta_ven.entidade_email");

    Respostas respostas;
    form->btnEnviar->click();
    QCOMPARE(respostas.textos, (QStringList{kConfirma, aviso}));
    // Nothing is written, and the form stays open for the user to mend it.
    QCOMPARE(conta("SELECT count(*) FROM velta.notificacao"), 0);
    QCOMPARE(conta("SELECT count(*) FROM velta_ven.entidade_email"), enderecos);
    QVERIFY(form->isVisible());
}

void TestNotify::botoesDeSelecao()
{
    auto form = abreForm(2, {90001, 90002, 90003});
    form->show();
    ui::DataSetModel *model = form->grdDestinatario->dataModel();
    const int coluna = model->columnOf("SELECIONADO");

    // Unticking a box posts it at once.
    QVERIFY(model->setData(model->index(1, coluna), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(form->qryDestinatario.state(), db::State::Browse);
    QCOMPARE(destinatarios(*form, "SELECIONADO"), (QStringList{"1", "0", "1"}));

    form->findChild<QPushButton *>("b_InverterSelecao")->click();
    QCOMPARE(destinatarios(*form, "SELECIONADO"), (QStringList{"0", "1", "0"}));
    form->findChild<QPushButton *>("b_SelecionarTodos")->click();
    QCOMPARE(destinatarios(*form, "SELECIONADO"), (QStringList{"1", "1", "1"}));
    form->findChild<QPushButton *>("b_DesmarcarTodos")->click();
    QCOMPARE(destinatarios(*form, "SELECIONADO"), (QStringList{"0", "0", "0"}));

    {
        Respostas respostas;
        form->btnEnviar->click();
        QCOMPARE(
            respostas.textos,
            (QStringList{kConfirma,
                         "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."}));
    }
    {
        // With all rows selected, the answer No is the one thing that stops the sending, and no
        // further box may follow it.
        Respostas nao(QMessageBox::No);
        form->findChild<QPushButton *>("b_SelecionarTodos")->click();
        form->btnEnviar->click();
        QCOMPARE(nao.textos, QStringList{kConfirma});
    }
    QVERIFY(form->isVisible());
    QCOMPARE(conta("SELECT count(*) FROM velta.notificacao"), 0);
}

void TestNotify::modeloPelaPesquisa()
{
    auto form = abreForm(2, {90001});
    TEntidade *alfa = m_entidades.find("90001");
    alfa->adicionarTag("<NUMERO_ORDEM_COMPRA>", "2026/7");
    alfa->adicionarTag("<RAZAO_SOCIAL_EMPRESA>", "Serra Verde");
    alfa->adicionarTag("<NOME_VENDEDOR>", "João");
    form->meMensagens->setPlainText("Bom dia.");
    form->show();

    QStringList colunas;
    int linhasAchadas = -1;
    {
        Respostas respostas(QMessageBox::Ok, [&](QWidget *w) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal2 *>(w);
            QVERIFY(pesquisa);
            for (int i = 0; i < pesquisa->ComboBox1->count(); ++i)
                colunas << pesquisa->ComboBox1->itemText(i);
            // The current entry is added after the three items, so the last "Assunto" in the
            // expected list is the preselected column and not a fourth one.
            colunas << pesquisa->ComboBox1->currentText();
            pesquisa->Word_Search->setText("ordem");
            pesquisa->B_Pesquisa->click();
            linhasAchadas = pesquisa->Query().recordCount();
            pesquisa->B_OK->click();
        });
        form->btnLocalizarAssunto->click();
        // A window that stayed open would be rejected by the driver and the test would go on, so
        // the count is checked: 0 means that B_OK closed it.
        QCOMPARE(respostas.timedOut(), 0);
    }
    QCOMPARE(colunas, (QStringList{"Código", "Assunto", "Mensagem", "Assunto"}));
    QCOMPARE(linhasAchadas, 1);
    // The form keeps the placeholders; they are replaced for the recipient only on sending, as the
    // stored row shows. The subject is overwritten, while the message is added below the text
    // typed before.
    QCOMPARE(form->edtAssunto->text(),
             QString("Ordem de Compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>"));
    QVERIFY(form->meMensagens->toPlainText().startsWith(
        "Bom dia.\nPrezado(a) <NOME_VENDEDOR>,\n\nSegue em anexo"));

    // The earlier Respostas went with its block, so there is one driver at a time; two would both
    // try to answer the same box.
    Respostas respostas;
    form->btnEnviar->click();
    QCOMPARE(respostas.textos, (QStringList{kConfirma, "Notificações Geradas com Sucesso!"}));
    const auto rows = linhas("SELECT assunto, mensagem FROM velta.notificacao");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], QString("Ordem de Compra 2026/7 - Serra Verde"));
    QVERIFY2(rows[0][1].startsWith("Bom dia.\nPrezado(a) João,\n\nSegue em anexo a ordem de compra 2026/7 "),
             qPrintable(rows[0][1]));
}

void TestNotify::outroEmailPelaPesquisa()
{
    auto form = abreForm(2, {90001, 90002});
    form->show();
    QList<QStringList> oferecidos;
    QStringList painel;
    // Returns the callback for one search window. ok is captured by value because the parameter is
    // gone by the time the window opens; the lists are locals of the test and outlive the
    // callback.
    auto escolhe = [&](bool ok) {
        return [&, ok](QWidget *w) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal2 *>(w);
            QVERIFY(pesquisa);
            db::Query &q = pesquisa->Query();
            oferecidos.clear();
            for (q.first(); !q.eof(); q.next())
                oferecidos << QStringList{q.field(0).asString(), q.field(1).asString()};
            q.first();
            painel = QStringList{pesquisa->ComboBox1->currentText(), pesquisa->ComboBox2->currentText()};
            (ok ? pesquisa->B_OK : pesquisa->B_Cancela)->click();
        };
    };
    {
        Respostas respostas(QMessageBox::Ok, escolhe(true));
        form->btnEmailDestinatario->click();
    }
    // Only the addresses of other types are offered, the last column and "ends with" preset.
    QCOMPARE(oferecidos, (QList<QStringList>{{"alfa.fin@alfa.com.br", "Financeiro"}}));
    QCOMPARE(painel, (QStringList{"Tipo de Email", "Finalizado"}));
    // The chosen address is added after a ";" to those already there; when the cell was empty, as
    // for 90002 below, it stands alone with no separator.
    QCOMPARE(destinatarios(*form, "EMAIL"),
             (QStringList{"alfa.vendas@alfa.com.br;alfa.compras@alfa.com.br;alfa.fin@alfa.com.br", ""}));

    // Records are counted from 0 here, so this makes 90002 the current one for the clicks that
    // follow.
    form->qryDestinatario.setRecNo(1);
    {
        Respostas respostas(QMessageBox::Ok, escolhe(false));
        form->btnEmailDestinatario->click();
    }
    QCOMPARE(destinatarios(*form, "EMAIL").value(1), QString());
    {
        Respostas respostas(QMessageBox::Ok, escolhe(true));
        form->btnEmailDestinatario->click();
    }
    QCOMPARE(oferecidos, (QList<QStringList>{{"beta.fin@beta.com.br", "Financeiro"}}));
    QCOMPARE(destinatarios(*form, "EMAIL").value(1), QString("beta.fin@beta.com.br"));
}

void TestNotify::anexosNaTela()
{
    auto form = abreForm(2, {90001});
    TAnexo proposta;
    proposta.caminhoArquivo = m_proposta;
    proposta.nomeArquivo = "proposta.pdf";
    proposta.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(m_proposta);
    QVERIFY(form->adicionarAnexo(proposta, 0));
    form->show();
    QTreeWidget *lista = form->lvAnexos;
    auto linhasDaLista = [lista] {
        QList<QStringList> l;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            l << QStringList{lista->topLevelItem(i)->text(0), lista->topLevelItem(i)->text(1)};
        return l;
    };
    QCOMPARE(linhasDaLista(), (QList<QStringList>{{"proposta.pdf", "2.93 Kb"}}));

    auto escolhe = [](const QString &path) {
        return [path](QWidget *w) {
            auto *dialogo = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialogo);
            // Typed as a user would: selectFile leaves a focused name box alone.
            auto *nome = dialogo->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(nome);
            nome->setText(path);
            // QFileDialog has accept() protected and QDialog has it public; through the base
            // pointer the virtual call still runs QFileDialog's version. The box named
            // fileNameEdit exists only in Qt's own dialog, not in a native one.
            static_cast<QDialog *>(dialogo)->accept();
        };
    };
    {
        Respostas respostas(QMessageBox::Ok, escolhe(m_soAlfa));
        form->btnAnexarArquivo->click();
        QCOMPARE(respostas.textos, QStringList());
    }
    QCOMPARE(linhasDaLista(), (QList<QStringList>{{"proposta.pdf", "2.93 Kb"}, {"so_alfa.txt", "6 bytes"}}));
    {
        // Another file of the same name, from another folder.
        Respostas respostas(QMessageBox::Ok, escolhe(arquivo("outra/so_alfa.txt", "outro")));
        form->btnAnexarArquivo->click();
        QCOMPARE(respostas.textos,
                 QStringList{"ATENÇÃO: O Arquivo \" so_alfa.txt\" já foi anexado. Por favor verifique."});
    }
    QCOMPARE(lista->topLevelItemCount(), 2);
    // The second file was refused by name alone, though its path differs; the entry under that
    // name still points to the first file.
    QCOMPARE(form->listaAnexos.find("so_alfa.txt")->caminhoArquivo, m_soAlfa);

    lista->setCurrentItem(lista->topLevelItem(0));
    form->btnRemoverAnexo->click();
    QCOMPARE(linhasDaLista(), (QList<QStringList>{{"so_alfa.txt", "6 bytes"}}));
    QVERIFY(!form->listaAnexos.contains("proposta.pdf"));

    // A double click opens a copy in a temporary folder with the desktop's program.
    Abridor abridor;
    // The handler is registered for the whole process and refers to abridor, so it is removed
    // again right after the double click, before abridor goes out of scope.
    QDesktopServices::setUrlHandler("file", &abridor, "abre");
    emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(abridor.urls.size(), 1);
    const QString copia = abridor.urls.first().toLocalFile();
    QCOMPARE(QFileInfo(copia).fileName(), QString("so_alfa.txt"));
    QVERIFY(copia != m_soAlfa);
    QVERIFY(copia.startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
    QCOMPARE(bytesDe(copia), bytesDe(m_soAlfa));
    // Removes the whole folder around the copy, so the form has to give the copy a folder of its
    // own and not put it straight into the temporary location.
    QDir(QFileInfo(copia).absolutePath()).removeRecursively();

    // -1 tells a file that does not exist from an empty one, whose size would be 0.
    QCOMPARE(TF_Notify::TamanhoArquivoBytes(m_dir.filePath("nao_existe.pdf")), qint64(-1));
}

void TestNotify::notificarFalhaNaoInterrompe_data()
{
    QTest::addColumn<QString>("defeito");
    QTest::addColumn<QString>("erro"); // part of the server's message
    QTest::newRow("empresa inexistente") << "empresa"
                                         << "não tem permissão para a empresa 999";
    QTest::newRow("sem remetente") << "remetente"
                                   << "remetente";
}

void TestNotify::notificarFalhaNaoInterrompe()
{
    QFETCH(QString, defeito);
    QFETCH(QString, erro);
    TEntidade alfa(90001), beta(90002), delta(90004);
    for (TEntidade *e : {&alfa, &beta, &delta}) {
        e->adicionarTag("<LISTA_ANEXO>", "");
        e->adicionarTag("<NUMERO_ORDEM_COMPRA>", "2026/" + notify::textoChave(e->idEntidade));
    }
    TAnexo proposta{"proposta.pdf", m_proposta, "2.93 Kb", 0};
    TAnexo faltando{"faltando.pdf", m_dir.filePath("faltando.pdf"), "0 bytes", 0};
    // A name the table refuses: the server's error, after which the next file still goes.
    TAnexo longo{QString(300, 'n') + ".pdf", m_proposta, "2.93 Kb", 0};

    TListaNotificacoes lista;
    TNotificacoes &primeira = lista.add("90001", notificacao(90001, &alfa));
    // The long name has 300 + 4 = 304 characters where the column takes 255. The two bad files go
    // in before the good one, whose arrival shows that the loop went on after both errors.
    primeira.ListaAnexos.add(faltando.nomeArquivo, faltando);
    primeira.ListaAnexos.add(longo.nomeArquivo, longo);
    primeira.ListaAnexos.add(proposta.nomeArquivo, proposta);
    TNotificacoes &segunda = lista.add("90002", notificacao(90002, &beta));
    // The failing notification stands between two good ones, so the test covers both what was
    // stored before the error and what still has to be stored after it.
    if (defeito == "empresa")
        segunda.codigoEmpresa = 999;
    else
        segunda.remetente.clear();
    segunda.ListaAnexos.add(proposta.nomeArquivo, proposta);
    lista.add("90004", notificacao(90004, &delta)).ListaAnexos.add(proposta.nomeArquivo, proposta);

    TF_Notify form;
    Respostas respostas;
    QVERIFY(!form.notificar(lista));
    // Two texts come from the attachments of 90001 and one from 90002. A failed attachment does
    // not undo its notification, whereas the failure of 90002 drops that notification whole.
    QCOMPARE(respostas.textos.size(), 3);
    QCOMPARE(respostas.textos[0], "Erro ao gerar Anexo Notificação. Erro: Não foi possível ler o arquivo \"" +
                                      faltando.caminhoArquivo + "\".");
    QCOMPARE(
        respostas.textos[1],
        QString("Erro ao gerar Anexo Notificação. Erro: value too long for type character varying(255)"));
    QVERIFY2(respostas.textos[2].startsWith("Erro ao gerar Notificação. Erro: "),
             qPrintable(respostas.textos[2]));
    QVERIFY2(respostas.textos[2].contains(erro), qPrintable(respostas.textos[2]));

    // The failing one left nothing behind; the others went with what could be attached.
    QCOMPARE(linhas("SELECT chave, assunto, mensagem FROM velta.notificacao ORDER BY chave"),
             (QList<QStringList>{{"90001", "Ordem 2026/90001",
                                  "Anexos: faltando.pdf; " + longo.nomeArquivo + "; proposta.pdf"},
                                 {"90004", "Ordem 2026/90004", "Anexos: proposta.pdf"}}));
    QCOMPARE(linhas("SELECT n.chave, a.nome_arquivo FROM velta.notificacao_anexo a "
                    "  LEFT JOIN velta.notificacao n USING (id_notificacao) ORDER BY n.chave"),
             (QList<QStringList>{{"90001", "proposta.pdf"}, {"90004", "proposta.pdf"}}));

    // An empty list returns false as well, although nothing failed and no row was due.
    TListaNotificacoes vazia;
    QVERIFY(!form.notificar(vazia));
}

void TestNotify::notificarForaDaTransacaoDoChamador()
{
    db::Database &database = Database1();
    database.startTransaction();
    // This row stays uncommitted on the caller's connection. It is the probe that shows whether
    // notificar commits or rolls back work that is not its own.
    database.exec("INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail) "
                  "VALUES (90003, 'gama@gama.com.br', 'CP')");

    TListaNotificacoes lista;
    lista.add("90003", notificacao(90003, nullptr))
        .ListaAnexos.add("proposta.pdf", TAnexo{"proposta.pdf", m_proposta, "2.93 Kb", 0});
    TF_Notify form;
    {
        Respostas respostas;
        QVERIFY(form.notificar(lista));
        QCOMPARE(respostas.textos, QStringList());
    }

    // The caller's transaction is still open with its row; the queue row is committed already.
    QVERIFY(database.inTransaction());
    QCOMPARE(
        database.scalar("SELECT count(*) FROM velta_ven.entidade_email WHERE id_entidade = 90003").toInt(),
        1);
    QCOMPARE(conta("SELECT count(*) FROM velta_ven.entidade_email WHERE id_entidade = 90003"), 0);
    // With no entity the message keeps <LISTA_ANEXO> as it was given, and the join makes sure that
    // the attachment row was committed too.
    QCOMPARE(
        conta("SELECT count(*) FROM velta.notificacao n JOIN velta.notificacao_anexo USING (id_notificacao) "
              " WHERE n.chave = '90003' AND n.mensagem = 'Anexos: <LISTA_ANEXO>'"),
        1);

    // Undoing the caller's work removes the address but must leave the queue entry, since that was
    // committed on its own.
    database.rollback();
    QCOMPARE(conta("SELECT count(*) FROM velta_ven.entidade_email WHERE id_entidade = 90003"), 0);
    QCOMPARE(conta("SELECT count(*) FROM velta.notificacao WHERE chave = '90003'"), 1);
}

// Creates the QApplication and runs the slots. The moc include after it is needed because Q_OBJECT
// classes, Abridor and TestNotify, are defined in this source file and not in a header.
QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
