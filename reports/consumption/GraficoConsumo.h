// The material's monthly consumption as bars with its current and minimum
// stock as lines. One chart for the screen (TGraficoConsumo, a chart view)
// and for the reports (GraficoConsumo::desenha, into the report's painter):
// both are drawn by the chart that GraficoConsumo::cria builds.
#pragma once

#include <QChartView>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QLocale>

class QChart;
class QPainter;

namespace db {
class Database;
}

struct DadosConsumo {
    struct Mes {
        QDate mes; // first day
        double quantidade = 0;
    };
    QList<Mes> meses; // oldest first, every month of the period (0 without consumption)
    double estoqueAtual = 0;
    double estoqueMinimo = 0;

    // The twelve months up to the current one of the material's issues in
    // the company's warehouses (pkg_solicitacao_compra.consumo_mensal).
    static QList<Mes> leMeses(db::Database &database, double codigoMaterial, double codigoEmpresa);
};

class GraficoConsumo {
    Q_DECLARE_TR_FUNCTIONS(GraficoConsumo)
public:
    // Month names in the language's words, numbers in the notation's.
    struct Notacao {
        QLocale idioma;
        QLocale numeros;
    };
    // The notation of the screens: the active language's month names and the
    // user's number format.
    static Notacao notacaoDaTela();

    // A new chart (the caller owns it) without animations.
    static QChart *cria(const DadosConsumo &dados, const Notacao &notacao);
    // The month's axis label ("jan").
    static QString rotuloMes(const QDate &mes, const QLocale &idioma);
    // Draws the chart into the rectangle of the painter; the chart is laid
    // out as if it were larguraPixels wide on the screen, so text keeps its
    // proportion to the drawing whatever the device.
    static void desenha(QPainter &painter, const QRectF &retangulo, const DadosConsumo &dados,
                        const Notacao &notacao, double larguraPixels = 640);
};

// The chart on a screen.
class TGraficoConsumo : public QChartView {
    Q_OBJECT
public:
    explicit TGraficoConsumo(QWidget *parent = nullptr);

    void setDados(const DadosConsumo &dados, const GraficoConsumo::Notacao &notacao);
    const DadosConsumo &dados() const { return m_dados; }

private:
    DadosConsumo m_dados;
};
