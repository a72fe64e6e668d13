/*
 * Shows one supplier row in bound fields and saves the corrections through a database function
 * instead of an UPDATE of its own. The caller runs abre to read the row; Grava then posts it to
 * the cache of Q_Fornecedor, copies its values into parameters and calls the function in a
 * transaction. On success the cached changes are settled; on failure the row goes back to editing
 * and the error goes on to the caller. Labels and edits are created in pairs by campo, and traduz
 * finds the labels by the names given there.
 */
#include "purchasing/quotation/U_CotacaoCompraDetalheFornecedor.h"

#include "framework/controls/DBEdit.h"
#include "library/U_VELTA.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// Upper or lower case as the user types, as the registration keeps it.
void caixa(TDBEdit *edit, bool maiusculas)
{
    // Typing "a" in an upper-case field puts "A" in its place. setText moves the cursor to the
    // end, hence the saved position, and does not emit textEdited, so the signal is sent by hand
    // for other listeners to receive the corrected text. That second pass finds nothing to change
    // and stops there.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maiusculas](const QString &texto) {
        const QString certo = maiusculas ? texto.toUpper() : texto.toLower();
        if (certo != texto) {
            const int cursor = edit->cursorPosition();
            edit->setText(certo);
            edit->setCursorPosition(cursor);
            emit edit->textEdited(certo);
        }
    });
}

} // namespace

TF_CotacaoCompraDetalheFornecedor::TF_CotacaoCompraDetalheFornecedor(QWidget *parent)
    : TF_DetailGrid2(parent), Upd_Fornecedor(Database1()), Q_Fornecedor(Database1())
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFornecedor"));
    Q_Fornecedor.name = QStringLiteral("Q_Fornecedor");
    Q_Fornecedor.setSql(QStringLiteral(
        "SELECT F.id_entidade, F.codigo_fornecedor, F.cgc, F.razao_social, F.nome_fantasia, F.fone, F.fax,\n"
        "       F.e_mail, F.nome_vendedor\n"
        "  FROM velta_mat.fornecedor F\n"
        " WHERE F.codigo_fornecedor = :codigo_fornecedor"));
    // The row is never written as such: saving goes through the server (Grava).
    Q_Fornecedor.cachedUpdates = true;
    Q_Fornecedor.setUpdateObject(&Upd_Fornecedor);

    // The layout has to exist before the first campo call, which fetches it from the client area.
    auto *grade = new QGridLayout(clientArea());
    DBE_Codigo = campo("DBE_Codigo", "CODIGO_FORNECEDOR", 0, 0);
    DBE_CGC = campo("DBE_CGC", "CGC", 0, 2);
    DBE_RazaoSocial = campo("DBE_RazaoSocial", "RAZAO_SOCIAL", 1, 0);
    DBE_NomeFantasia = campo("DBE_NomeFantasia", "NOME_FANTASIA", 2, 0);
    DBE_Fone = campo("DBE_Fone", "FONE", 3, 0);
    DBE_Fax = campo("DBE_Fax", "FAX", 3, 2);
    DBE_EMail = campo("DBE_EMail", "E_MAIL", 4, 0);
    DBE_Vendedor = campo("DBE_Vendedor", "NOME_VENDEDOR", 5, 0);
    for (TDBEdit *e : {DBE_Codigo, DBE_CGC})
        e->setReadOnly(true);
    for (TDBEdit *e : {DBE_RazaoSocial, DBE_NomeFantasia, DBE_Vendedor})
        caixa(e, true);
    caixa(DBE_EMail, false);
    for (TDBEdit *e : {DBE_Fone, DBE_Fax})
        e->setMaxLength(15);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(6, 1);
    // A new supplier is not made here.
    B_Novo->hide();
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    resize(600, 240);
    traduz();
}

TDBEdit *TF_CotacaoCompraDetalheFornecedor::campo(const char *nome, const char *field, int linha, int coluna)
{
    auto *grade = static_cast<QGridLayout *>(clientArea()->layout());
    auto *rotulo = new QLabel(clientArea());
    // Skips the four characters of "DBE_": "DBE_Fone" gives "lblFone", the name traduz looks up. A
    // name passed here needs that prefix.
    rotulo->setObjectName(QLatin1String("lbl") + QLatin1String(nome + 4));
    auto *edit = new TDBEdit(clientArea());
    edit->setObjectName(QLatin1String(nome));
    edit->setDataField(&Q_Fornecedor, QLatin1String(field));
    rotulo->setBuddy(edit);
    grade->addWidget(rotulo, linha, coluna);
    // Rows 0 and 3 hold two pairs, so their edits take one column; on the other rows the edit
    // spans columns 1 to 3.
    grade->addWidget(edit, linha, coluna + 1, 1, coluna == 0 && linha != 0 && linha != 3 ? 3 : 1);
    return edit;
}

void TF_CotacaoCompraDetalheFornecedor::abre(const QVariant &codigoFornecedor)
{
    Q_Fornecedor.close();
    Q_Fornecedor.param(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    Q_Fornecedor.open();
}

void TF_CotacaoCompraDetalheFornecedor::FormShow(QObject *sender)
{
    // Set before the inherited FormShow so that it is already in place when that runs.
    FirstTabField = DBE_Vendedor;
    TF_DetailGrid2::FormShow(sender);
    // Names belong to the entity's own registration.
    for (TDBEdit *e : {DBE_RazaoSocial, DBE_NomeFantasia}) {
        e->setEnabled(false);
        QPalette cinza = e->palette();
        cinza.setColor(QPalette::Base, palette().color(QPalette::Button));
        e->setPalette(cinza);
    }
}

void TF_CotacaoCompraDetalheFornecedor::Grava()
{
    ExecutaOnExit();
    // Posting comes before the parameters are filled, because they are read from the row's fields.
    // With cached updates the post stays in memory.
    Q_Fornecedor.updateRecord();
    Q_Fornecedor.post();
    db::Params p;
    p[QStringLiteral("codigo_fornecedor")].setValue(Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
    for (const char *c : {"razao_social", "nome_fantasia", "fax", "e_mail", "nome_vendedor"})
        p[QString::fromLatin1(c)].setValue(Q_Fornecedor.field(QString::fromLatin1(c).toUpper()).value());
    // Apart from the loop because the names differ: the function's telefone is the field FONE.
    p[QStringLiteral("telefone")].setValue(Q_Fornecedor.field(QStringLiteral("FONE")).value());
    try {
        db::Transaction tx{Database1()};
        Database1().scalar(QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor("
                                          ":codigo_fornecedor, :razao_social, :nome_fantasia, :telefone, :fax,"
                                          " :e_mail, :nome_vendedor)"),
                           p);
        tx.commit();
    } catch (...) {
        // The values stay on the screen to be corrected.
        Q_Fornecedor.edit();
        throw;
    }
    // Reached only after the commit, so a refused save keeps its changes pending in the cache.
    Q_Fornecedor.commitUpdates();
}

void TF_CotacaoCompraDetalheFornecedor::closeEvent(QCloseEvent *event)
{
    // Leaving never asks about what was typed: the caller drops it.
    FormBase::closeEvent(event);
}

void TF_CotacaoCompraDetalheFornecedor::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    traduz();
}

void TF_CotacaoCompraDetalheFornecedor::traduz()
{
    setWindowTitle(tr("Detalhes Participante"));
    const std::pair<const char *, QString> rotulos[] = {
        {"lblCodigo", tr("Código")},     {"lblCGC", tr("CNPJ")},       {"lblRazaoSocial", tr("Razão Social")},
        {"lblNomeFantasia", tr("Nome Fantasia")}, {"lblFone", tr("Telefone")}, {"lblEMail", tr("E-Mail")},
        {"lblVendedor", tr("Vendedor")}, {"lblFax", tr("Fax")}};
    for (const auto &[nome, texto] : rotulos)
        if (auto *l = findChild<QLabel *>(QLatin1String(nome)))
            l->setText(texto);
}
