// The library's report preview: one page at a time in the viewer, the page
// buttons and the page box, the zoom choices, printing through the print
// dialog. Pages are painted when shown; none is kept but the one on show.
#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPrinter;
class QToolButton;
class TNumEdit;

namespace report {
class Document;
class PreviewWidget;
class Report;
} // namespace report

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    report::PreviewWidget *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QGroupBox *GB_Paginacao;
    QToolButton *B_PrimeiraPagina;
    QToolButton *B_PaginaAnterior;
    QToolButton *B_ProximaPagina;
    QToolButton *B_UltimaPagina;
    TNumEdit *NumEdit1; // the page box
    QGroupBox *GB_Zoom;
    QComboBox *TavrinComboBox1;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *IrParaPagina1;
    QAction *Zoom1;
    QAction *Sair1;

    // The report has been generated.
    bool Executed = false;

    // Generates the report and shows it modally. A report that fails to
    // generate raises here, before the window shows.
    void Execute(report::Report &relatorio);

    // Prints the pages the printer's range names (all when none).
    virtual void Imprime(QPrinter &impressora);

    virtual void B_ImprimeClick();
    virtual void B_SairClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Gera();
    void aplicaZoom(int escolha);
    void irParaPagina();
    bool teclaDaCaixa(int tecla, Qt::KeyboardModifiers modificadores);
    void traduz();

    report::Report *m_relatorio = nullptr;
    std::shared_ptr<report::Document> m_documento;
};
