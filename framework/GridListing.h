// The listing a list screen prints from its grid: one column per grid
// column, the grid's query as the rows, the company logo and a title.
#pragma once

#include "report/listing.h"

#include <QString>

#include <vector>

namespace ui {
class DataGrid;
}

namespace velta {

// How the grid is read: a plain grid takes its visible columns with their
// own alignment; a table view takes every column, a banded view its visible
// ones, both with numbers, texts and dates to the right.
enum class ModeloListagem { Grade, Visao, VisaoBandas };

std::vector<report::ListingColumn> ColunasListagem(const ui::DataGrid &grid, ModeloListagem modelo);

// Builds the listing of the grid's query and shows it: written to a PDF file
// in the temporary folder and opened with the desktop's program. Returns the
// file's path. The query's current row is the same afterwards.
QString MostraListagem(ui::DataGrid &grid, ModeloListagem modelo, const QString &titulo);

} // namespace velta
