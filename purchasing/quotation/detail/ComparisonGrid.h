// The comparison grid: the material band, every participant's grid and the
// best-value band show the rows of one query (Q_Material), one row per
// material with the participants' proposal items side by side. This builds
// and opens that query for the number of participants, formats and guards
// its fields when it opens, colours the winners' cells, keeps the grids
// scrolling together and saves the row being typed when a grid is left.
#pragma once

#include <QObject>

#include <vector>

class ParticipantColumn;
class QWidget;

namespace ui {
class DataGrid;
}

namespace detail {

class Workbench;

class ComparisonGrid : public QObject {
public:
    // The material band's grid, the best-value band's grid and the BRC picture.
    ComparisonGrid(Workbench &tela, ui::DataGrid *materiais, ui::DataGrid *ideal, QWidget *imgBRCFOOD);
    ~ComparisonGrid() override;

    // Closes Q_Material, rebuilds its statement for that many participants and opens it.
    void monta(int participantes);
    // A new participant column: its grid takes the winner colours and scrolls with the others.
    void adota(ParticipantColumn &coluna);
    // Asks every grid to draw its rows again.
    void redesenha();
    // The grid captions in the active language.
    void retranslateUi();

private:
    struct IndicesPosicao;

    void aposAbrir();
    void aplicaSomenteLeitura();
    void indexa();
    bool vencedor(int posicao, int linha) const;
    void sincroniza(ui::DataGrid *grade);
    ui::DataGrid *gradeDe(QWidget *w) const;
    void saiDaGrade();

    Workbench &m_tela;
    ui::DataGrid *m_materiais;
    ui::DataGrid *m_ideal;
    QWidget *m_imgBRCFOOD;
    std::vector<ui::DataGrid *> m_grades; // every grid on the query, the bands first
    std::vector<ParticipantColumn *> m_colunas;
    // Field positions taken once per opening, so that painting and the
    // read-only rule never look fields up by name; by position, 0 unused.
    std::vector<IndicesPosicao> m_indices;
    int m_vencedor = -1; // VENCEDOR, the material's single winner
    bool m_variosVencedores = false;
    bool m_rolando = false;
};

} // namespace detail
