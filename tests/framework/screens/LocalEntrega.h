// The delivery places listed and edited as a purchasing screen would do it,
// on either generation of the bases: a list screen whose record screen
// edits the list's current row through data-aware edits.
#pragma once

#include "framework/screens/C_DetailGrid2.h"
#include "framework/screens/C_DetailGrid5.h"
#include "framework/screens/C_EntryGrid2.h"
#include "framework/screens/C_EntryGrid5.h"
#include "framework/controls/DBEdit.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QFormLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace demo {

// Only the suite's own places (numbers from 900 on); the demo's stay out.
inline const QString kSelect =
    QStringLiteral("SELECT * FROM (SELECT sequencial_local_entrega, descricao_local, endereco, bairro\n"
                   "                 FROM velta_mat.local_entrega WHERE sequencial_local_entrega >= 900) L");

// Sets the three statements that carry the list's changes to the table. Update and delete find the
// row by the :OLD_ key, the value as read, and the update leaves the key out of its SET list.
inline void preparaAtualizacao(db::UpdateSql &upd)
{
    upd.modifySql = QStringLiteral("UPDATE velta_mat.local_entrega SET descricao_local = :descricao_local,"
                                   " endereco = :endereco, bairro = :bairro"
                                   " WHERE sequencial_local_entrega = :OLD_sequencial_local_entrega");
    upd.insertSql =
        QStringLiteral("INSERT INTO velta_mat.local_entrega"
                       " (sequencial_local_entrega, descricao_local, endereco, bairro)"
                       " VALUES (:sequencial_local_entrega, :descricao_local, :endereco, :bairro)");
    upd.deleteSql = QStringLiteral("DELETE FROM velta_mat.local_entrega"
                                   " WHERE sequencial_local_entrega = :OLD_sequencial_local_entrega");
}

// A new place takes its number from the sequence as it is saved, so that an
// untouched new row stays all Null.
inline void numeraAoGravar(db::Query &q)
{
    // Replaces whatever beforePost handler the query had. The number is drawn only for an inserted
    // row whose key is still Null, so a key filled in by hand is kept and editing an existing row
    // uses up no number.
    q.beforePost = [](db::Query &query) {
        db::Field &chave = query.field(QStringLiteral("sequencial_local_entrega"));
        if (query.state() == db::State::Insert && chave.isNull())
            chave.setValue(ProximoSequencial(QStringLiteral("velta_mat.sq_local_entrega")));
    };
}

// The record screen for both generations; Base decides which. Names from the base need this->
// because a template's dependent base is not searched otherwise. The query belongs to the list and
// is only referred to here, so edits made in this screen land on the list's current row.
template <class Base> class Detalhe : public Base {
public:
    TDBEdit *DBEdit_Descricao;
    TDBEdit *DBEdit_Endereco;
    ui::DataGrid *DBGrid_Contatos; // a plain child grid
    int saidasDescricao = 0;       // runs of the description's exit handler

    Detalhe(QWidget *parent, db::Query &query) : Base(parent)
    {
        this->setObjectName(QStringLiteral("F_LocalEntregaDetalhe"));
        this->setWindowTitle(QStringLiteral("Local de Entrega"));
        auto *layout = new QVBoxLayout(this->clientArea());
        auto *campos = new QFormLayout;
        layout->addLayout(campos);
        DBEdit_Descricao = new TDBEdit(this->clientArea());
        DBEdit_Descricao->setObjectName(QStringLiteral("DBEdit_Descricao"));
        DBEdit_Endereco = new TDBEdit(this->clientArea());
        DBEdit_Endereco->setObjectName(QStringLiteral("DBEdit_Endereco"));
        campos->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
        campos->addRow(QStringLiteral("Endereço"), DBEdit_Endereco);
        DBGrid_Contatos = new ui::DataGrid(this->clientArea());
        DBGrid_Contatos->setObjectName(QStringLiteral("DBGrid_Contatos"));
        DBGrid_Contatos->setProperty("plainGrid", true);
        layout->addWidget(DBGrid_Contatos);
        this->LigaPopupMenu2(DBGrid_Contatos);
        // Both edits are bound to the list's own query, not to a copy, so moving the list to
        // another row changes what they show.
        DBEdit_Descricao->setDataField(&query, QStringLiteral("descricao_local"));
        DBEdit_Endereco->setDataField(&query, QStringLiteral("endereco"));
        // Only counts, so that a test can tell how many times leaving the field ran the handler.
        DBEdit_Descricao->OnExit = [this](QObject *) { ++saidasDescricao; };
        this->FirstTabField = DBEdit_Descricao;
        this->resize(420, 260);
    }
};

using Detalhe2 = Detalhe<TF_DetailGrid2>;
using Detalhe5 = Detalhe<TF_DetailGrid5>;

// The list on the "2" base, which only holds a pointer to its main query: the query and its update
// statements are members here, and the constructor has to join them and set MainTable.
class Lista2 : public TF_EntryGrid2 {
public:
    db::Query Q_Local;
    db::UpdateSql Upd_Local;
    ui::DataGrid *DBGrid1;
    Detalhe2 *F_Detalhe;

    explicit Lista2(QWidget *parent = nullptr)
        : TF_EntryGrid2(parent), Q_Local(Database1()), Upd_Local(Database1())
    {
        setObjectName(QStringLiteral("F_LocalEntrega"));
        setWindowTitle(QStringLiteral("Locais de Entrega"));
        Q_Local.name = QStringLiteral("Q_Local");
        Q_Local.setSql(kSelect);
        // Changes stay in the query's cache until they are applied, and Upd_Local supplies the
        // statements for that.
        Q_Local.cachedUpdates = true;
        Q_Local.setUpdateObject(&Upd_Local);
        preparaAtualizacao(Upd_Local);
        numeraAoGravar(Q_Local);
        MainTable = &Q_Local;

        DBGrid1 = new ui::DataGrid(clientArea());
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setProperty("plainGrid", true);
        // The grid only shows the rows; changes go through the record screen.
        DBGrid1->dataModel()->setReadOnly(true);
        DBGrid1->setDataSet(&Q_Local,
                            {{.field = "sequencial_local_entrega", .caption = "Código", .width = 60},
                             {.field = "descricao_local", .caption = "Descrição", .width = 220},
                             {.field = "endereco", .caption = "Endereço", .width = 220},
                             {.field = "bairro", .caption = "Bairro", .width = 120}});
        Grid = DBGrid1;
        // The plain "2" base comes up with printing disabled, so the list turns it on itself.
        // Lista5 has no such line because its base starts with the button enabled.
        B_Print->setEnabled(true);
        (new QVBoxLayout(clientArea()))->addWidget(DBGrid1);
        // The signal's second argument is not needed; the sort works from the column index alone.
        connect(DBGrid1, &ui::DataGrid::titleClicked, this,
                velta::guard(this, [this](int coluna, const QString &) { OnCliqueTitulo(DBGrid1, coluna); }));

        // Built once, as a child of the list, and used again for each new, changed or deleted
        // record.
        F_Detalhe = new Detalhe2(this, Q_Local);
        // The generic parameter pack takes the checked flag that clicked() sends, which is of no
        // use here.
        connect(B_Novo, &QToolButton::clicked, this,
                velta::guard(this, [this](auto &&...) { F_Detalhe->NovoRegistro(Q_Local); }));
        resize(700, 360);
    }

    // The base calls these for its buttons and the list passes on its own query, so the record
    // screen works on the row that is current at that moment.
    void B_AlteraClick() override { F_Detalhe->AlteraRegistro(Q_Local); }
    void B_ExcluiClick() override { F_Detalhe->ExcluiRegistro(Q_Local); }
};

// The list on the "5" base, where MainTable and UPD_MainTable are objects of the base itself, so
// only the statements are filled in here.
class Lista5 : public TF_EntryGrid5 {
public:
    ui::DataGrid *DTV_Local;
    Detalhe5 *F_Detalhe;

    explicit Lista5(QWidget *parent = nullptr, const QString &condicao = {}) : TF_EntryGrid5(parent)
    {
        setObjectName(QStringLiteral("F_LocalEntrega5"));
        setWindowTitle(QStringLiteral("Locais de Entrega"));
        // The condition goes after the alias L that closes kSelect, so it must bring its own
        // leading white space and the word WHERE. The limit to numbers from 900 on sits inside the
        // parentheses and still holds.
        MainTable.setSql(kSelect + condicao);
        preparaAtualizacao(UPD_MainTable);
        numeraAoGravar(MainTable);

        DTV_Local = new ui::DataGrid(clientArea());
        DTV_Local->setObjectName(QStringLiteral("DTV_Local"));
        DTV_Local->dataModel()->setReadOnly(true);
        DTV_Local->setDataSet(&MainTable,
                              {{.field = "sequencial_local_entrega", .caption = "Código", .width = 60},
                               {.field = "descricao_local", .caption = "Descrição", .width = 220},
                               {.field = "endereco", .caption = "Endereço", .width = 220},
                               {.field = "bairro", .caption = "Bairro", .width = 120}});
        cxGridTV = DTV_Local;
        (new QVBoxLayout(clientArea()))->addWidget(DTV_Local);
        // Title clicks take the "5" base's own route, which writes the ORDER BY line without the
        // marker that the "2" list leaves behind it.
        connect(DTV_Local, &ui::DataGrid::titleClicked, this,
                velta::guard(this,
                             [this](int coluna, const QString &) { CliqueTituloCxGrid(DTV_Local, coluna); }));

        F_Detalhe = new Detalhe5(this, MainTable);
        connect(B_Novo, &QToolButton::clicked, this,
                velta::guard(this, [this](auto &&...) { F_Detalhe->NovoRegistro(MainTable); }));
        resize(700, 360);
    }

    void B_AlteraClick() override { F_Detalhe->AlteraRegistro(MainTable); }
    void B_ExcluiClick() override { F_Detalhe->ExcluiRegistro(MainTable); }
};

} // namespace demo
