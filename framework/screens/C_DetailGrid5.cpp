/*
 * Sets up DetailGridBase for the "5" record screens and adds sorting by title click. It also keeps
 * copies of the three permission flags, from which the child-grid menu items are enabled while the
 * screen is read-only.
 */
#include "framework/screens/C_DetailGrid5.h"

#include "library/Reordenacao.h"
#include "ui/DataGrid.h"

#include <QToolButton>

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : DetailGridBase(parent, {.gravaExecutaOnExit = false,
                              .saidaEmQualquerControle = true,
                              .consultaRestauraEstado = true,
                              .barraComDivisores = true,
                              .modificaComEnter = true})
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setBorder(false, false);
    traduz();
}

// Adds nothing to the base; it exists to close the method to overriding, as Grava does.
void TF_DetailGrid5::Novo()
{
    DetailGridBase::Novo();
}

void TF_DetailGrid5::Grava()
{
    DetailGridBase::Grava();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno)
{
    excluiRegistro(query, Pergunta, Retorno);
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid *grid, int column)
{
    // A grid without a query or a column index outside the model, such as -1, is ignored.
    if (!grid || !grid->query() || column < 0 || column >= grid->dataModel()->columnCount())
        return;
    velta::Reordena(*grid->query(),
                    {velta::FormaReordenacao::MarcadoresOuWhere, grid->dataModel()->column(column).field});
}

// The copies keep the denials as they stand at this moment, whatever happens to the NO_ flags
// afterwards.
void TF_DetailGrid5::guardaCopiasPermissao()
{
    SaveObjectsIns = NO_Insert;
    SaveObjectsUpd = NO_Update;
    SaveObjectsDel = NO_Delete;
}

// With all three false, itemHabilitadoSomenteLeitura answers true for the three child-grid items.
void TF_DetailGrid5::limpaCopiasPermissao()
{
    SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
}

// The flags record denials, hence the negation: with SaveObjectsUpd true, Modifica1 is disabled
// while the other two follow their own flags. An item outside these three gets false.
bool TF_DetailGrid5::itemHabilitadoSomenteLeitura(const QAction *item) const
{
    if (item == Adiciona1)
        return !SaveObjectsIns;
    if (item == Modifica1)
        return !SaveObjectsUpd;
    if (item == Exclui1)
        return !SaveObjectsDel;
    return false;
}

FormBase::NamedMessages TF_DetailGrid5::namedMessages() const
{
    static const NamedMessage mensagens[] = {
        {"IDS_0", QT_TRANSLATE_NOOP("TF_DetailGrid5", "Deseja excluir registro?")},
        {"IDS_1", QT_TRANSLATE_NOOP("TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?")},
    };
    return {"TF_DetailGrid5", mensagens};
}

void TF_DetailGrid5::retranslateUi()
{
    DetailGridBase::retranslateUi();
    traduz();
}

void TF_DetailGrid5::traduz()
{
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}
