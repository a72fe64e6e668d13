// The library's life cycle: what exists between loading and unloading, and
// the three exported entry points the host calls in order.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

typedef struct pg_conn PGconn;

class TF_CotacaoCompra;

namespace velta {

// Stands in for the application object: owns the shared instances and
// every window the library leaves open, so that nothing outlives its code.
class LibraryRoot : public QObject {
    Q_OBJECT
public:
    LibraryRoot();
    ~LibraryRoot() override;

    void DBSync(PGconn *handle);
    void Ex_F_CotacaoCompra(bool modal);
    void LibExit();

    // Takes a top-level window into the root's care (deleted on unload at the latest).
    void adopt(QWidget *window);

private:
    void createSharedInstances();
    template <typename Form>
    void createShared(Form *&form);
    QList<QPointer<QWidget>> m_windows;
};

LibraryRoot *libraryRoot();

} // namespace velta

extern TF_CotacaoCompra *F_CotacaoCompra;
