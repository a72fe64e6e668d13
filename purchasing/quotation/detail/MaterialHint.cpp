/*
 * Filters the mouse events of the grids it observes and turns the cell under the pointer into a
 * tooltip text, built from the same row of the material query. The cell, the grid and whether a
 * hint is up are kept in the workbench's Campos, so they decide between leaving a hint alone and
 * replacing it. A hint ends when the pointer leaves, reaches another cell or the timer runs out.
 */
#include "purchasing/quotation/detail/MaterialHint.h"

#include "db/db.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace detail {

namespace {

constexpr int kPausaHint = 2500; // ms a hint stays, as the hint controller's hide pause

// The value of a field of the material query on a row; null when it has no such field.
QVariant valor(db::Query &q, const QString &campo, int linha)
{
    const db::Field *f = q.findField(campo);
    return f ? q.valueAt(linha, f->index()) : QVariant();
}

} // namespace

MaterialHint::MaterialHint(Workbench &tela, ui::DataGrid *materiais)
    : QObject(tela.janela()), m_tela(tela), m_materiais(materiais), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("HintTimer"));
    m_timer->setInterval(kPausaHint);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // QTimer repeats by default, so the first timeout has to stop it.
        m_timer->stop();
        escondeHint();
    });
    observa(materiais);
}

// Defined here because the header only forward-declares db::Query, and the unique_ptr needs the
// full type to delete it.
MaterialHint::~MaterialHint() = default;

void MaterialHint::observa(ui::DataGrid *grade)
{
    // Without tracking, Qt sends move events only while a button is held down.
    grade->viewport()->setMouseTracking(true);
    grade->viewport()->installEventFilter(this);
}

void MaterialHint::esconde()
{
    escondeHint();
    m_timer->stop();
}

// A mouse-button release acts like a move to the same point.
bool MaterialHint::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::Leave) {
        esconde();
    } else if (tipo == QEvent::MouseMove || tipo == QEvent::MouseButtonRelease) {
        auto *viewport = static_cast<QWidget *>(watched);
        const QPoint ponto = static_cast<QMouseEvent *>(event)->position().toPoint();
        velta::runGuarded(m_tela.janela(), [&] { mostra(viewport, ponto); });
    }
    // The event is only observed: returning false lets the grid handle it as usual.
    return false;
}

void MaterialHint::mostra(QWidget *viewport, const QPoint &ponto)
{
    auto *grade = qobject_cast<ui::DataGrid *>(viewport->parentWidget());
    Campos &campos = m_tela.campos();
    if (!grade || campos.FConsultandoMaterial || !m_tela.material().active())
        return;
    const QModelIndex celula = grade->indexAt(ponto);
    if (!celula.isValid()) {
        esconde();
        return;
    }
    // Moving inside the same cell neither redraws the hint nor restarts its timer, so it still
    // goes 2500 ms after it appeared. Once it has gone the flag is false, and the next move in
    // that cell brings it back.
    if (campos.FHintDisplayed && celula == campos.FGridRecord && campos.FItem == grade)
        return;
    esconde();
    // Recorded before the text is known. If the text is empty the flag stays false, so the next
    // move over the cell asks again.
    campos.FGridRecord = celula;
    campos.FItem = grade;
    const QString texto = grade == m_materiais ? textoMaterial(celula.row())
                                               : textoUnitario(grade, celula.row(), celula.column());
    if (texto.isEmpty())
        return;
    QToolTip::showText(viewport->mapToGlobal(ponto), texto, viewport);
    campos.FHintDisplayed = true;
    m_timer->start();
}

void MaterialHint::escondeHint()
{
    Campos &campos = m_tela.campos();
    // QToolTip is shared by the whole application; the flag keeps this from closing a tooltip that
    // was not put up here.
    if (campos.FHintDisplayed)
        QToolTip::hideText();
    campos.FHintDisplayed = false;
}

QString MaterialHint::textoMaterial(int linha)
{
    db::Query &material = m_tela.material();
    QString codigo, nome, solicitante;
    // Code, name and requester only while the focused column is the material's.
    if (m_materiais->currentIndex().column() == 0) {
        const QVariant chave = valor(material, QStringLiteral("CODIGO_MATERIAL"), linha);
        // Format 'f' with no decimals writes a code such as 1234567 in full, where the default
        // could switch to an exponent.
        codigo = chave.isNull() ? QString() : QString::number(chave.toDouble(), 'f', 0);
        nome = valor(material, QStringLiteral("NOME_MATERIAL"), linha).toString();
        // Created on first use and kept, so later hints only change the parameters and reopen it.
        if (!m_solicitante) {
            m_solicitante = std::make_unique<db::Query>(Database1());
            m_solicitante->setSql(QStringLiteral(
                "SELECT F.codigo_funcionario || ' - ' || F.nome AS solicitante\n"
                "  FROM velta_mat.solicitacao_compra S\n"
                "  JOIN velta_rh.funcionario F ON F.codigo_funcionario = S.codigo_funcionario\n"
                " WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo\n"
                "   AND S.codigo_material = :codigo_material\n"
                " ORDER BY S.ano_solicitacao, S.numero_solicitacao\n"
                " LIMIT 1"));
        }
        db::Query &q = *m_solicitante;
        q.close();
        q.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
        q.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
        q.param(QStringLiteral("codigo_material")).setValue(chave);
        q.open();
        solicitante = q.isEmpty() ? QString() : q.field(0).asString();
        q.close();
    }
    // The brand requested for the material under the mouse.
    const QString marca = valor(material, QStringLiteral("MARCA_SOLICITACAO"), linha).toString();
    return QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Código: ") + codigo + QLatin1Char('\n') +
           QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Descrição: ") + nome +
           QStringLiteral("\n\n") + QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Solicitante: ") +
           solicitante + QLatin1Char('\n') +
           QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Marca Solicitada: ") + marca;
}

// The distance of a unit price to the ideal value of its row.
QString MaterialHint::textoUnitario(ui::DataGrid *grade, int linha, int coluna)
{
    bool ok = false;
    // The participant's number is what follows the last underscore of the grid's name: cxGridFor_3
    // gives 3. A name without a number there gives no hint.
    const int n = grade->objectName().mid(grade->objectName().lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok);
    ParticipantColumn *c = ok ? m_tela.ColunaFornecedor(n) : nullptr;
    if (!c || c->cxGridFor != grade ||
        coluna != c->colunaGrade(QStringLiteral("cxGridFor_%1VALOR_UNITARIO_%1").arg(n)))
        return {};
    const QVariant distancia =
        valor(m_tela.material(), comparacao::Campo(comparacao::Coluna::PercentualMenorValor, n), linha);
    if (distancia.isNull())
        return {};
    // Zero is the ideal price itself. Otherwise the sign picks the wording and is dropped from the
    // figure: -5.25 is shown as 5.25 in the user's format, with "menor que o ideal".
    const double d = distancia.toDouble();
    if (d == 0)
        return QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Valor Ideal");
    return ui::formatNumber(std::abs(d), QStringLiteral(",0.00")) + QLatin1Char('%') +
           (d < 0 ? QCoreApplication::translate("TF_CotacaoCompraDetalhe", " menor que o ideal")
                  : QCoreApplication::translate("TF_CotacaoCompraDetalhe", " maior que o ideal"));
}

} // namespace detail
