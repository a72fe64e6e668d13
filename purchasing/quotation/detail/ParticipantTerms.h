// The participant terms of the detail screen, below each column's grid:
// delivery place and time, validity, payment condition, currency, freight,
// discount and surcharge with the offer total they make, the participant
// row's save, closing and reopening a participant, and its attachment.
//
// A save writes only the terms the screen changed, and only while the stored
// values are still those the screen read: the portal and other buyers work
// on the same rows without locks.
#pragma once

#include <QObject>

class ParticipantColumn;
class QWidget;

namespace db {
class Query;
}

namespace detail {

class Workbench;

class ParticipantTerms : public QObject {
public:
    explicit ParticipantTerms(Workbench &tela);

    // Takes over the terms of a newly built column: its handlers and its row's save.
    void adota(ParticipantColumn &coluna);

    // Puts the row into editing and sets VALOR_TOTAL as the server will compute it (shown only).
    void ValorTotalFornecedor(ParticipantColumn &coluna);
    // "Encerrar Cotação" / "Desfazer Encerramento Cotação".
    void EncerrarCotacao(ParticipantColumn &coluna);
    // The attachment's buttons and its name.
    void AdicionaAnexo(ParticipantColumn &coluna);
    void ExcluiAnexo(ParticipantColumn &coluna);
    void AbreAnexo(ParticipantColumn &coluna);
    // "Cadastrar Condições de Pagamento".
    void CadastroPrazoPagamento();

    // The columns a save writes: the terms a buyer or the dialogs of the
    // screen may change (the offer total is the server's).
    static const QStringList &camposGravados();
    // The modify statement for the fields changed in the row: each written
    // only while it still holds the value read. Empty when nothing changed.
    static QString sqlAlteracao(db::Query &q);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void antesDeGravar(ParticipantColumn &c);
    void aposGravar(ParticipantColumn &c);
    void pesquisa(ParticipantColumn &c, bool moeda);
    void saidaMoeda(ParticipantColumn &c);
    void saidaLocal(ParticipantColumn &c);
    void saidaPrazoPagamento(ParticipantColumn &c);
    void gravaPendente(ParticipantColumn &c);
    void saiuDosTermos(QWidget *antes, QWidget *agora);
    ParticipantColumn *colunaDe(QObject *o) const;

    Workbench &m_tela;
};

} // namespace detail
