/*
 * Keeps one query and the grids that draw its rows in step. monta() closes the query, writes the
 * statement for a number of participants and reopens it. The callbacks set in the constructor do
 * the rest: beforeOpen raises FConsultandoMaterial, aposAbrir() indexes and formats the fields and
 * lowers it, and each scroll applies the write rule to the new current row. Painting finds winners
 * through the field positions that indexa() caches, so they must be rebuilt at every opening.
 * Grids that join m_grades scroll and redraw together, and moving the focus out of one posts its
 * pending edit.
 */
#include "purchasing/quotation/detail/ComparisonGrid.h"

#include "db/db.h"
#include "library/ErrorGuard.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace detail {

// Field positions of one participant in the open statement; -1 stands for a field it does not
// have. The list keeps its -1 entries, so test each one before use.
struct ComparisonGrid::IndicesPosicao {
    int encerrada = -1;
    int vencedor = -1;
    std::vector<int> editaveis;
};

namespace {

const QColor kCorValorIdeal(225, 255, 225);
const QColor kAmareloVencedor(255, 255, 128);

// The material grid's button column that opens the last purchases.
class BotaoReticencias : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QStyleOptionButton botao;
        botao.rect = option.rect.adjusted(1, 1, -1, -1);
        botao.text = QStringLiteral("...");
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &botao, painter);
    }
};

// A band's grid laid out like the participant grids, so that its rows stand beside theirs.
void preparaBanda(ui::DataGrid *grade)
{
    // A horizontal bar would take height from the viewport and so change the range of the vertical
    // bar, whose value the grids share.
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->verticalHeader()->setDefaultSectionSize(colunas::AlturaLinhaGrade);
    grade->horizontalHeader()->setFixedHeight(colunas::AlturaCabecalhoGrade);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->setFooterVisible(true);
    grade->setEnterKey(ui::DataGrid::EnterKey::NextCell);
    grade->dataModel()->setReadOnly(true);
}

bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

} // namespace

ComparisonGrid::ComparisonGrid(Workbench &tela, ui::DataGrid *materiais, ui::DataGrid *ideal,
                               QWidget *imgBRCFOOD)
    : QObject(tela.janela()), m_tela(tela), m_materiais(materiais), m_ideal(ideal), m_imgBRCFOOD(imgBRCFOOD)
{
    db::Query &q = tela.material();
    // Stays up until aposAbrir() ends, so cells painted during the opening do not take colours
    // from the positions of the previous statement.
    q.beforeOpen = [this](db::Query &) { m_tela.campos().FConsultandoMaterial = true; };
    q.afterOpen = [this](db::Query &) { aposAbrir(); };
    q.afterScroll = [this](db::Query &) { aplicaSomenteLeitura(); };
    q.afterInsert = [](db::Query &material) { material.cancel(); }; // the grid takes no new rows

    preparaBanda(materiais);
    materiais->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Column 3 is the first of the two CODIGO_MATERIAL columns set in retranslateUi(); the number
    // must follow if the columns there are reordered.
    materiais->setItemDelegateForColumn(3, new BotaoReticencias(materiais));
    preparaBanda(ideal);
    ideal->dataModel()->cellColors = [](int, int) { return ui::CellColors{kCorValorIdeal, {}}; };
    ideal->horizontalHeader()->setStretchLastSection(true);
    for (ui::DataGrid *banda : {materiais, ideal}) {
        m_grades.push_back(banda);
        sincroniza(banda);
    }

    // Moving from a cell to its own editor yields the same grid twice and saves nothing. Moving
    // from one participant's grid to another's does save, even on the same row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        ui::DataGrid *grade = gradeDe(antes);
        if (grade && grade != gradeDe(agora))
            velta::runGuarded(m_tela.janela(), [this] { saiDaGrade(); });
    });
}

// Defined here because the vector of IndicesPosicao needs the complete type, which the header only
// declares.
ComparisonGrid::~ComparisonGrid() = default;

void ComparisonGrid::adota(ParticipantColumn &coluna)
{
    const int n = coluna.posicao();
    ui::DataGrid *grade = coluna.cxGridFor;
    // Evaluated at each paint, so a changed winner shows on the next redraw without registering
    // the colours again.
    grade->dataModel()->cellColors = [this, n](int linha, int) -> ui::CellColors {
        // A column may have a position the open statement lacks: opened for 2 participants,
        // m_indices has 3 entries and position 3 gets no colours.
        if (m_tela.campos().FConsultandoMaterial || n >= int(m_indices.size()))
            return {};
        if (vencedor(n, linha))
            return {n % 2 ? QColor(Qt::cyan) : kAmareloVencedor, QColor(Qt::blue)};
        return {ParticipantColumn::corClara(n), {}};
    };
    m_colunas.push_back(&coluna);
    m_grades.push_back(grade);
    sincroniza(grade);
    // The connection passes on later changes only, so the offset the bands already have is handed
    // over here.
    grade->verticalScrollBar()->setValue(m_materiais->verticalScrollBar()->value());
}

// One winner per material unless the company allows several.
bool ComparisonGrid::vencedor(int posicao, int linha) const
{
    const db::Query &q = m_tela.material();
    // With several winners each position has its own flag, VENCEDOR_n equal to 1. Otherwise the
    // single VENCEDOR field holds the winning position: a value of 2 makes position 2 win and
    // position 1 not, and a null reads as 0, which matches no participant. The caller must have
    // checked that posicao lies within m_indices.
    if (m_variosVencedores) {
        const int i = m_indices[size_t(posicao)].vencedor;
        return i >= 0 && q.valueAt(linha, i).toInt() == 1;
    }
    return m_vencedor >= 0 && q.valueAt(linha, m_vencedor).toInt() == posicao;
}

void ComparisonGrid::monta(int participantes)
{
    db::Query &q = m_tela.material();
    Campos &campos = m_tela.campos();
    q.close();
    // A currency saved meanwhile may have changed the flag the query was opened with.
    if (const db::Param *p = q.params().find(QStringLiteral("converter")); p && !p->isNull())
        campos.FConverter = p->asString();
    // With 2 participants, positions 1 and 2 use their grids and position 3 does not; this is
    // settled while the query is closed.
    for (ParticipantColumn *coluna : m_colunas)
        coluna->usaGrade(coluna->posicao() <= participantes);
    q.setSql(comparacao::SqlMaterial(participantes));
    q.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    q.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    if (participantes > 0) {
        q.param(QStringLiteral("data_base"))
            .setAsDateTime(m_tela.campoProcesso("DATA_ABERTURA").toDateTime());
        q.param(QStringLiteral("converter")).setAsString(campos.FConverter);
    }
    // Opening runs aposAbrir() through the callback, so the new positions and formats depend on
    // this call.
    q.open();
}

void ComparisonGrid::indexa()
{
    db::Query &q = m_tela.material();
    QHash<QString, int> indice;
    indice.reserve(q.fieldCount());
    // Names are stored in upper case, the form in which comparacao::Campo() spells them.
    for (int i = 0; i < q.fieldCount(); ++i)
        indice.insert(q.field(i).name().toUpper(), i);
    auto posicaoDe = [&](const QString &nome) { return indice.value(nome, -1); };
    m_vencedor = posicaoDe(QStringLiteral("VENCEDOR"));
    // Counts participants from the fields themselves by probing VENCEDOR_1, VENCEDOR_2 and so on
    // up to the first gap. Two hits give three entries below, because entry 0 is unused and
    // positions index the vector directly.
    int posicoes = 0;
    while (posicaoDe(comparacao::Campo(comparacao::Coluna::Vencedor, posicoes + 1)) >= 0)
        ++posicoes;
    m_indices.assign(size_t(posicoes + 1), IndicesPosicao{});
    for (int n = 1; n <= posicoes; ++n) {
        IndicesPosicao &ix = m_indices[size_t(n)];
        ix.encerrada = posicaoDe(comparacao::Campo(comparacao::Coluna::Encerrada, n));
        ix.vencedor = posicaoDe(comparacao::Campo(comparacao::Coluna::Vencedor, n));
        for (comparacao::Coluna c : comparacao::ColunasEditaveis())
            ix.editaveis.push_back(posicaoDe(comparacao::Campo(c, n)));
    }
}

void ComparisonGrid::aposAbrir()
{
    db::Query &q = m_tela.material();
    Campos &campos = m_tela.campos();
    m_variosVencedores = m_tela.parametro("PERMITE_VARIOS_VENCEDORES").toDouble() != 0;
    // Runs even while a supplier is being inserted, since the winner colours need the new
    // positions in that case too.
    indexa();
    if (!campos.FInserindoFornecedor) {
        // Formats; and every computed field stays read-only.
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            f.displayFormat = comparacao::FormatoCampoMaterial(f.name());
            f.readOnly = true;
        }
        // Overwrites the material-level format that the loop above gave the participants' fields
        // as well.
        for (size_t n = 1; n < m_indices.size(); ++n)
            for (int c = 0; c < comparacao::QuantidadeColunas; ++c)
                if (db::Field *f = q.findField(comparacao::Campo(comparacao::Coluna(c), int(n))))
                    f->displayFormat = comparacao::Formato(comparacao::Coluna(c));
        // Must follow the loop that locks every field: it unlocks only the cells the current row
        // allows.
        aplicaSomenteLeitura();

        const bool brc = m_tela.parametro("UTILIZA_NORMATIVA_BRC").toDouble() == 1;
        // -1 marks that the rule is off or there are no rows, as distinct from a count of 0 read
        // from the query.
        if (!brc || q.isEmpty()) {
            m_imgBRCFOOD->hide();
            campos.FItensRastreados = -1;
        } else {
            campos.FItensRastreados = int(q.field(QStringLiteral("ITENS_BRC_RASTREADO")).asInteger());
            m_imgBRCFOOD->setVisible(campos.FItensRastreados > 0);
        }
    }
    // Outside the condition above, or the winner colours would stay off after an opening made
    // while inserting a supplier.
    campos.FConsultandoMaterial = false;
}

// A participant's cells are writable on rows where it has an item and is
// still open. The rule follows the current row, which is the row edited.
void ComparisonGrid::aplicaSomenteLeitura()
{
    db::Query &q = m_tela.material();
    if (!q.active() || m_tela.campos().FInserindoFornecedor)
        return;
    const bool temLinha = q.recNo() >= 0 && !q.isEmpty();
    for (size_t n = 1; n < m_indices.size(); ++n) {
        const IndicesPosicao &ix = m_indices[n];
        bool aberto = false;
        // Locked unless proven open. A null ENCERRADA_n means no item on this row and stays
        // locked, 0 unlocks the cells and 1 locks them; without a current row everything is
        // locked.
        if (temLinha && ix.encerrada >= 0) {
            const db::Field &encerrada = q.field(ix.encerrada);
            aberto = !encerrada.isNull() && encerrada.asFloat() <= 0;
        }
        for (int i : ix.editaveis)
            if (i >= 0)
                q.field(i).readOnly = !aberto;
    }
}

// Every grid shows the same rows: scrolling one scrolls them all.
void ComparisonGrid::sincroniza(ui::DataGrid *grade)
{
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        // Each setValue() below makes another bar emit valueChanged and re-enter this handler; the
        // flag ends those calls at once. m_grades is read when the bar moves, so grids adopted
        // later are included.
        if (m_rolando)
            return;
        m_rolando = true;
        for (ui::DataGrid *g : m_grades)
            g->verticalScrollBar()->setValue(valor);
        m_rolando = false;
    });
}

void ComparisonGrid::redesenha()
{
    for (ui::DataGrid *g : m_grades)
        g->viewport()->update();
}

// The material grid or a participant grid holding w (or its cell editor).
ui::DataGrid *ComparisonGrid::gradeDe(QWidget *w) const
{
    // The focus may sit in a cell editor, so the search climbs the parents. The first grid met
    // decides: one on another query, or the best-value band, counts as none. A null w also gives
    // none.
    for (; w && w != m_tela.janela(); w = w->parentWidget())
        if (auto *grade = qobject_cast<ui::DataGrid *>(w))
            return grade->query() == &m_tela.material() && grade != m_ideal ? grade : nullptr;
    return nullptr;
}

// Leaving a grid saves the row being typed, unless winners lock the quotation.
void ComparisonGrid::saiDaGrade()
{
    db::Query &q = m_tela.material();
    if (q.active() && editando(q) && !m_tela.existeVencedor())
        q.post();
}

void ComparisonGrid::retranslateUi()
{
    std::vector<ui::Column> materiais(5);
    materiais[0].field = QStringLiteral("NOME_MATERIAL");
    materiais[0].caption = QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Material");
    materiais[1].field = QStringLiteral("QUANTIDADE_SOLICITACAO");
    materiais[1].caption = QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Qtde");
    materiais[1].width = 60;
    materiais[2].field = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    materiais[2].caption = QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Und");
    materiais[2].width = 38;
    materiais[3].field = QStringLiteral("CODIGO_MATERIAL"); // painted as a button
    materiais[3].caption = QStringLiteral(" ");
    materiais[3].width = 22;
    materiais[4].field = QStringLiteral("CODIGO_MATERIAL");
    materiais[4].visible = false;
    m_materiais->setDataSet(&m_tela.material(), std::move(materiais));
    // Comes after setDataSet() because a resize mode can only be given to a section that exists.
    m_materiais->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    std::vector<ui::Column> ideal(1);
    ideal[0].field = QStringLiteral("MENOR_VALOR");
    ideal[0].caption = QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Valor Ideal");
    ideal[0].footer = ui::Footer::Sum;
    m_ideal->setDataSet(&m_tela.material(), std::move(ideal));
}

} // namespace detail
