/*
 * Reads a material's monthly consumption and turns it, with the stock figures, into a chart. The
 * numbers travel in a DadosConsumo and the locales in a Notacao; cria builds the chart from these
 * two. The widget swaps such a chart into its view, while desenha lays one out in a temporary
 * scene and renders it into a given painter. Both ways thus share the same bars, stock lines and
 * axis scaling.
 */
#include "reports/consumption/GraficoConsumo.h"

#include "library/U_Datamodule_Library.h"
#include "db/db.h"
#include "ui/Fonts.h"

#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The columns are read by position in leMeses, so their order here matters: month first, quantity
// second.
const char *const kSqlConsumoMensal =
    "SELECT MES, QUANTIDADE FROM PKG_SOLICITACAO_COMPRA.CONSUMO_MENSAL(:CODIGO_MATERIAL, :CODIGO_EMPRESA, 12)";

// A round upper bound for the value axis, so that its ticks fall on round numbers.
double topoRedondo(double maximo)
{
    // The logarithm below needs a positive number; without consumption or stock the axis simply
    // runs to 10.
    if (maximo <= 0)
        return 10;
    // The power of ten at or below the maximum. For 340 it is 100; the candidates 100, 200 and 250
    // are too small, so the bound becomes 500.
    const double passo = std::pow(10.0, std::floor(std::log10(maximo)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (maximo <= m * passo)
            return m * passo;
    return 10 * passo;
}

// Categories sit at 0, 1, 2 and so on, each reaching half a unit to both sides. For 12 months the
// line runs from -0.5 to 11.5, covering the outer halves of the first and last bars too.
QLineSeries *linhaHorizontal(const QString &nome, double valor, int meses, const QColor &cor)
{
    auto *s = new QLineSeries;
    s->setName(nome);
    s->append(-0.5, valor);
    s->append(meses - 0.5, valor);
    QPen pen(cor);
    pen.setWidthF(2);
    s->setPen(pen);
    return s;
}

} // namespace

QList<DadosConsumo::Mes> DadosConsumo::leMeses(db::Database &database, double codigoMaterial,
                                              double codigoEmpresa)
{
    db::Query q(database);
    q.setSql(QString::fromLatin1(kSqlConsumoMensal));
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigoMaterial);
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    q.open();
    QList<Mes> meses;
    for (q.first(); !q.eof(); q.next())
        meses.append({q.field(0).asDateTime().date(), q.field(1).asFloat()});
    return meses;
}

GraficoConsumo::Notacao GraficoConsumo::notacaoDaTela()
{
    // Language and number format are kept apart, so month names can follow the program's language
    // while numbers follow the default locale. Without the data module both use the default.
    Notacao n;
    n.idioma = DataModule_Library ? DataModule_Library->siLangDispatcher_Main->locale() : QLocale();
    n.numeros = QLocale();
    return n;
}

QString GraficoConsumo::rotuloMes(const QDate &mes, const QLocale &idioma)
{
    // Some languages abbreviate with a full stop, such as "jan."; it is dropped to keep the labels
    // short.
    QString nome = idioma.monthName(mes.month(), QLocale::ShortFormat);
    if (nome.endsWith(QLatin1Char('.')))
        nome.chop(1);
    return nome;
}

QChart *GraficoConsumo::cria(const DadosConsumo &dados, const Notacao &notacao)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    // The chart's locale takes effect on axis numbers only because setLocalizeNumbers is switched
    // on.
    chart->setLocale(notacao.numeros);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    const QFont fonte = ui::makeFont({"Arial", "Liberation Sans", "DejaVu Sans"}, 7);
    chart->setFont(fonte);

    auto *barras = new QBarSet(tr("Consumo"));
    barras->setColor(QColor(0x4f, 0x81, 0xbd));
    barras->setBorderColor(QColor(0x38, 0x5d, 0x8a));
    QStringList meses;
    // Starting from the stock figures keeps both stock lines within the axis even when they lie
    // above the highest bar.
    double maximo = std::max(dados.estoqueAtual, dados.estoqueMinimo);
    for (const DadosConsumo::Mes &m : dados.meses) {
        barras->append(m.quantidade);
        meses << rotuloMes(m.mes, notacao.idioma);
        maximo = std::max(maximo, m.quantidade);
    }
    // The series takes over the bar set and the chart takes over series and axes, so none of them
    // is deleted here.
    auto *serie = new QBarSeries;
    serie->append(barras);
    serie->setBarWidth(0.7);
    chart->addSeries(serie);

    const int n = int(dados.meses.size());
    QLineSeries *atual = linhaHorizontal(tr("Estoque atual"), dados.estoqueAtual, n, QColor(0x2e, 0x8b, 0x57));
    QLineSeries *minimo = linhaHorizontal(tr("Estoque mínimo"), dados.estoqueMinimo, n, QColor(0xc0, 0x39, 0x2b));
    chart->addSeries(atual);
    chart->addSeries(minimo);

    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(meses);
    eixoX->setLabelsFont(fonte);
    // The months are named on the axis, the years of the period under it.
    if (n > 0) {
        auto mesAno = [&](const QDate &d) { return rotuloMes(d, notacao.idioma) + QLatin1Char('/') + QString::number(d.year()); };
        eixoX->setTitleText(mesAno(dados.meses.first().mes) + QStringLiteral(" – ") + mesAno(dados.meses.last().mes));
        eixoX->setTitleFont(fonte);
    }
    chart->addAxis(eixoX, Qt::AlignBottom);
    auto *eixoY = new QValueAxis;
    // A negative current stock pulls the lower end below zero so that its line stays visible. The
    // 5 percent leaves room at the top: a maximum of 100 becomes 105 and the axis ends at 200.
    eixoY->setRange(std::min(0.0, dados.estoqueAtual), topoRedondo(maximo * 1.05));
    eixoY->setTickCount(6);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    eixoY->setLabelsFont(fonte);
    chart->addAxis(eixoY, Qt::AlignLeft);
    // A series can be attached only to an axis the chart already has, so this follows both addAxis
    // calls.
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    }
    // The lines run across the whole category axis, edge to edge.
    eixoX->setRange(meses.value(0), meses.value(n - 1));

    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(fonte);
    return chart;
}

void GraficoConsumo::desenha(QPainter &painter, const QRectF &retangulo, const DadosConsumo &dados,
                             const Notacao &notacao, double larguraPixels)
{
    // An empty rectangle has nothing to draw, and its width is a divisor below.
    if (retangulo.isEmpty())
        return;
    QGraphicsScene cena;
    QChart *chart = cria(dados, notacao);
    cena.addItem(chart); // the scene owns it
    // The height follows the rectangle's proportions: 640 pixels for a 160 by 80 rectangle give
    // 320. The later scaling is therefore equal in both directions, although the aspect ratio is
    // ignored.
    const QSizeF tamanho(larguraPixels, larguraPixels * retangulo.height() / retangulo.width());
    chart->setGeometry(QRectF(QPointF(0, 0), tamanho));
    // No event loop runs between building and rendering, so the layout is brought up to date by
    // hand.
    chart->layout()->activate();
    cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    cena.render(&painter, retangulo, cena.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
}

TGraficoConsumo::TGraficoConsumo(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("GraficoConsumo"));
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::StyledPanel);
}

void TGraficoConsumo::setDados(const DadosConsumo &dados, const GraficoConsumo::Notacao &notacao)
{
    m_dados = dados;
    // setChart hands the previous chart back to the caller, so it is remembered first and deleted
    // once the view shows the new one.
    QChart *antigo = chart();
    setChart(GraficoConsumo::cria(dados, notacao));
    delete antigo;
}
