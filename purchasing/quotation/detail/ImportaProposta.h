// "Importar Proposta": a participant's request-for-proposal spreadsheet
// comes back filled in; the buyer picks the file, sees item by item what it
// would change and, on confirmation, the values go into the comparison grid
// and are saved as if typed, through the same checks and write-back. A
// file of another participant or process, or whose items or units do not
// match the process, is refused and nothing changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <vector>

class ParticipantColumn;
class QPushButton;

namespace detail {
class Workbench;
}

class ImportaProposta : public QObject {
    Q_OBJECT
public:
    explicit ImportaProposta(detail::Workbench &tela);

    // Gives a new participant column its "Importar Proposta" button.
    void adota(ParticipantColumn &coluna);

    // One value the file changes.
    struct Alteracao {
        int linha = 0; // of the material query
        QString material, coluna, campo;
        QVariant atual, novo;
        bool numero = false;
    };

    // Reads the file for participant n, shows what it changes and applies it
    // when the buyer confirms; false when it was refused, changed nothing or
    // the buyer declined.
    bool importa(int n, const QString &caminho);

protected:
    // The buttons follow the screen's language.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void escolheArquivo(int n);
    bool confirma(const std::vector<Alteracao> &alteracoes);

    detail::Workbench &m_tela;
    std::vector<QPointer<QPushButton>> m_botoes;
};
