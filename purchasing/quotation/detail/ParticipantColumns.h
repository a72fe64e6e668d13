// The participant columns of the detail screen: one column set per
// position, built the first time a process has that many participants and
// kept for later processes; loading the participants' rows and laying the
// columns out left to right in position order; each column's look after its
// participant (closed or open, status picture, sending choice, credits);
// and the captions of the term rows in the material band beside them.
#pragma once

#include <QObject>

#include <map>
#include <vector>

class ParticipantColumn;
class QScrollArea;
class QWidget;

namespace db {
class Query;
}

namespace detail {

class Workbench;

class ParticipantColumns : public QObject {
public:
    // `prazos` is the payment-condition list read for all participants at
    // once; `area` the participant area; `rotulos` the material band's panel
    // of term captions; `margens` the spacers that end the bands beside the
    // area at the columns' bottom line.
    ParticipantColumns(Workbench &tela, db::Query &prazos, QScrollArea *area, QWidget *rotulos,
                       std::vector<QWidget *> margens);
    ~ParticipantColumns() override;

    // Builds the column set of position n; null when it exists already.
    ParticipantColumn *cria(int n);
    ParticipantColumn *coluna(int n) const;
    const std::map<int, ParticipantColumn *> &colunas() const { return m_colunas; }

    // Reads the rows of positions 1 to `participantes` and lays the columns out.
    void abre(int participantes);
    // Fills the sending choices of the column's drop-down.
    void preencheEnvio(ParticipantColumn &coluna);
    // Freight value only for freight paid by the buyer ("Destinatário").
    void rdgFretePorContaClick(ParticipantColumn &coluna);
    // Moves a column (or a band) sideways and remembers it.
    void moveColuna(QWidget *painel, int deslocamento);
    void retranslateUi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString textoPrazo(const QString &descricao);
    void montaRotulos();
    void aposAbrir(ParticipantColumn &coluna);
    void textoEncerrar(ParticipantColumn &coluna);
    void posiciona();

    Workbench &m_tela;
    db::Query &m_prazos;
    QScrollArea *m_area;
    QWidget *m_rotulos;
    std::vector<QWidget *> m_margens;
    std::map<int, ParticipantColumn *> m_colunas;
    bool m_abrindo = false; // all rows are being read, the payment conditions with them
};

} // namespace detail
