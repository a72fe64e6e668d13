// The listing of a grid on a report frame (CriaRelatorio of TF_Listagem and
// TF_Listagem5): the listing's look on the frame, then one heading and one
// data text per grid column, placed from the left. The first column that
// passes the right edge of a portrait page turns it landscape; a column that
// still passes the edge is left out.
#pragma once

#include <QStringList>

#include <memory>

class RelatorioBase;

namespace report {
class Band;
class QueryDataSource;
} // namespace report

namespace ui {
class DataGrid;
}

class ListagemGrade {
public:
    enum class Colunas { Visiveis, Todas };
    enum class Alinhamento {
        DaGrade,         // the grid column's own heading and cell alignment
        NumerosADireita, // numbers right, the rest left
        Visao            // numbers, texts and dates right, the rest left
    };

    // Gives the frame the listing's look.
    explicit ListagemGrade(RelatorioBase &moldura);
    ~ListagemGrade();

    // Without a grid or a dataset behind it the listing has no columns.
    void cria(ui::DataGrid *grid, Colunas colunas, Alinhamento alinhamento);

    bool paisagem() const;
    // Fields of the columns left out.
    QStringList omitidas() const { return m_omitidas; }

private:
    void paraPaisagem();

    RelatorioBase &m_moldura;
    report::Band &m_titulos; // ColumnHeaderBand1
    report::Band &m_linhas;  // DetailBand1
    std::unique_ptr<report::QueryDataSource> m_dados;
    QStringList m_omitidas;
};
