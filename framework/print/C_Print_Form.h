// Base of the screens that collect a report's parameters and then show or
// print it. Both buttons run the screen's handler through a guard, so that
// a second click while a report is being produced is ignored.
#pragma once

#include "framework/forms/FormBase.h"

#include <functional>

class QPrintDialog;

class TF_Print_Form : public FormBase {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget *parent = nullptr);

    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QAction *Visualiza1;
    QAction *Imprime1;
    QPrintDialog *PrintDialog1; // with page numbers

    // The screen's own click handlers of B_Visualiza and B_Imprime; the
    // buttons run them through the guard.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    // One of them is running.
    bool BotaoClicado = false;

protected:
    void FormCreate();
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    // Ends pending edits, then runs the handler unless one already runs.
    void executaUmaVez(const std::function<void()> &evento);
    void traduz();
};
