/*
 * Sets up DetailGridBase for plain record screens by fixed options, and supplies the question
 * texts and button hints.
 */
#include "framework/screens/C_DetailGrid2.h"

#include <QToolButton>

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent)
    : DetailGridBase(parent, {.gravaExecutaOnExit = true,
                              .saidaEmQualquerControle = false,
                              .consultaRestauraEstado = false,
                              .barraComDivisores = false,
                              .modificaComEnter = false})
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    setBorder(true, false);
    SavedObjectsCount = 0;
    traduz();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query &query)
{
    // The question is forced on, so the answer argument does not count and 0 is only a filler.
    excluiRegistro(query, true, 0);
}

FormBase::NamedMessages TF_DetailGrid2::namedMessages() const
{
    // Only marked for translation here; the table keeps the Portuguese keys, returned with the
    // context they are looked up in.
    static const NamedMessage mensagens[] = {
        {"IDS_0", QT_TRANSLATE_NOOP("TF_DetailGrid2", "Deseja excluir registro?")},
        {"IDS_1", QT_TRANSLATE_NOOP("TF_DetailGrid2", "Dados alterados. Deseja gravar o registro?")},
    };
    return {"TF_DetailGrid2", mensagens};
}

void TF_DetailGrid2::retranslateUi()
{
    // The base goes first, so the hints set by traduz are the ones that remain.
    DetailGridBase::retranslateUi();
    traduz();
}

void TF_DetailGrid2::traduz()
{
    B_Novo->setToolTip(tr("Grava e insere um novo registro"));
    B_Grava->setToolTip(tr("Grava e fecha a tela"));
    B_Sair->setToolTip(tr("Fechar a tela"));
}
