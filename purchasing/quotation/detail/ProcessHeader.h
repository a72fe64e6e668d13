// The header of the detail screen on the process row it edits: number,
// description (typed in upper case), delivery place with its search,
// opening date, re-dispatch with its destination, contract flag and the
// process's orders.
#pragma once

#include <QObject>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TDBEdit;

namespace db {
class Query;
}

namespace detail {

class Workbench;

class ProcessHeader : public QObject {
public:
    struct Controles {
        QLabel *DBText2, *DBText1, *DBText3, *lblDestino, *DBT_Destino;
        TDBEdit *DBEdit2, *DBEdit3;
        QToolButton *b_Local;
        QCheckBox *DBCkB_Redespacho, *DBCkB_Contrato;
        QPlainTextEdit *mmOrdensCompra;
    };
    ProcessHeader(Workbench &tela, const Controles &controles);

    // Binds the controls to the screen's process row; nothing to do when bound to it already.
    void liga();

private:
    void DBEdit3Exit();
    void b_LocalClick();
    void mostraDestino(bool mostra);

    Workbench &m_tela;
    Controles m_c;
    db::Query *m_ligadoA = nullptr;
    QObject *m_ligacoes = nullptr;
};

} // namespace detail
