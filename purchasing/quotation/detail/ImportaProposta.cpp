/*
 * Brings the prices of a returned spreadsheet into the comparison query. adota() gives a
 * participant's column its button, which leads through escolheArquivo() to importa(). That reads
 * the file, checks that it belongs to this participant and process, matches items to rows by
 * material code and lists the cells that differ. One problem rejects the whole file before
 * anything is written. Otherwise confirma() shows the list, and once accepted the values are set
 * and posted one row at a time, which relies on the changes of a row standing together in the
 * list.
 */
#include "purchasing/quotation/detail/ImportaProposta.h"

#include "db/db.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_Datamodule_Library.h"
#include "library/WaitCursor.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"
#include "ui/NumberFormat.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

using comparacao::Coluna;

// The answered cells of an item and the grid cells they go to.
struct Resposta {
    Coluna coluna;
    // Only marked for translation in the table below; it is translated when a change is listed, so
    // it follows the language of that moment.
    const char *legenda; // the grid's caption
    // Empty when the file gives no answer, in which case the grid's present value is kept.
    std::optional<QVariant> valor;
};

std::vector<Resposta> respostas(const PlanilhaProposta::Item &i)
{
    auto numero = [](const std::optional<double> &d) {
        return d ? std::optional<QVariant>(*d) : std::nullopt;
    };
    std::optional<QVariant> tipo;
    // The file's "P" becomes the grid's "%" and any other answer becomes "$"; no answer leaves the
    // type as it is.
    if (i.tipoImposto)
        tipo = *i.tipoImposto == QLatin1String("P") ? QStringLiteral("%") : QStringLiteral("$");
    // The order here is the order in which a row's changes are listed for confirmation and then
    // assigned to the fields.
    return {
        {Coluna::QuantidadeCompra, QT_TRANSLATE_NOOP("ImportaProposta", "Disp."), numero(i.quantidadeCompra)},
        {Coluna::ValorUnitario, QT_TRANSLATE_NOOP("ImportaProposta", "Unitário"), numero(i.valorUnitario)},
        {Coluna::PercentualIcms, QT_TRANSLATE_NOOP("ImportaProposta", "%ICMS"), numero(i.percentualIcms)},
        {Coluna::ValorImposto, QT_TRANSLATE_NOOP("ImportaProposta", "IPI"), numero(i.valorImposto)},
        {Coluna::ValorIcmsSt, QT_TRANSLATE_NOOP("ImportaProposta", "ST"), numero(i.valorIcmsSt)},
        {Coluna::TipoImposto, QT_TRANSLATE_NOOP("ImportaProposta", "Tipo"), tipo},
        {Coluna::ValorAcrescimo, QT_TRANSLATE_NOOP("ImportaProposta", "Acresc"), numero(i.valorAcrescimo)},
        {Coluna::ValorDesconto, QT_TRANSLATE_NOOP("ImportaProposta", "Desc"), numero(i.valorDesconto)},
        {Coluna::PrazoEntrega, QT_TRANSLATE_NOOP("ImportaProposta", "Prazo Entrega"), numero(i.prazoEntrega)},
        {Coluna::Marca, QT_TRANSLATE_NOOP("ImportaProposta", "Marca"),
         i.marca ? std::optional<QVariant>(*i.marca) : std::nullopt},
    };
}

bool iguais(const QVariant &a, const QVariant &b)
{
    // Text on either side makes it a text comparison. Otherwise both are compared as numbers
    // without tolerance, and a null number reads as 0, so a 0 in the file over an empty numeric
    // cell is not a change.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// A value of the confirmation, numbers in the notation of the user's language.
QString mostra(const QVariant &v, bool numero)
{
    // A null stays blank, so the user can tell an empty cell from a zero.
    if (!numero || v.isNull() || !v.isValid())
        return v.toString();
    return ui::formatNumber(v.toDouble(), QStringLiteral(",0.#####"),
                            DataModule_Library->siLangDispatcher_Main->locale());
}

bool encerrada(ParticipantColumn &coluna)
{
    // Reads the current row of Q_Fornecedor, so callers first make sure that the column has a
    // participant.
    return coluna.Q_Fornecedor.field(QStringLiteral("ENCERRADA")).asFloat() == 1;
}

} // namespace

ImportaProposta::ImportaProposta(detail::Workbench &tela) : QObject(tela.janela()), m_tela(tela)
{
    // The window is watched because the buttons' text has to change with its language while it is
    // open.
    tela.janela()->installEventFilter(this);
}

bool ImportaProposta::eventFilter(QObject *watched, QEvent *event)
{
    // The list holds guarded pointers: a button destroyed with its column reads as null here and
    // is skipped. The event then goes on to its normal handling.
    if (event->type() == QEvent::LanguageChange)
        for (const QPointer<QPushButton> &botao : m_botoes)
            if (botao)
                botao->setText(QCoreApplication::translate("ImportaProposta", "Importar Proposta"));
    return QObject::eventFilter(watched, event);
}

void ImportaProposta::adota(ParticipantColumn &coluna)
{
    using namespace colunas;
    // The panel owns the button; m_botoes only refers to it.
    auto *botao = new QPushButton(QCoreApplication::translate("ImportaProposta", "Importar Proposta"),
                                  coluna.PanelFornecedorBotoes);
    botao->setObjectName(QStringLiteral("btnImportarProposta") + coluna.sufixo());
    // On the line of the closing button, left of it.
    const QRect linha = coluna.pnlLinha->geometry();
    botao->setGeometry(MargemTermos, coluna.btnEncerrarCotacao->y(), 150,
                       coluna.btnEncerrarCotacao->height());
    // 154 is the button's width of 150 plus a gap of 4. The line starts that much after the margin
    // and gives up the same width to make room.
    coluna.pnlLinha->setGeometry(MargemTermos + 154, linha.y(), linha.width() - 154, linha.height());
    m_botoes.emplace_back(botao);
    // A closed offer takes no prices: the button follows the participant's row.
    auto segue = [botao, &coluna](auto &&...) {
        // The order matters: encerrada() reads the participant's row, so it is asked only when
        // there is one.
        botao->setEnabled(coluna.temParticipante() && !encerrada(coluna));
    };
    db::QueryNotifier *participante = coluna.Q_Fornecedor.notifier();
    // The button is the context of these connections, so they end with it and the handler cannot
    // run on a destroyed button.
    for (auto sinal : {&db::QueryNotifier::opened, &db::QueryNotifier::closed, &db::QueryNotifier::rowsReset})
        connect(participante, sinal, botao, segue);
    connect(participante, &db::QueryNotifier::rowChanged, botao, segue);
    // The query may already be open, in which case no signal would come to set the first state.
    segue();
    const int n = coluna.posicao();
    // Carries the position and not the column; importa() looks the column up again and stops if it
    // finds none.
    connect(botao, &QPushButton::clicked, this,
            velta::guard(m_tela.janela(), [this, n](auto &&...) { escolheArquivo(n); }));
}

void ImportaProposta::escolheArquivo(int n)
{
    const QString caminho = QFileDialog::getOpenFileName(
        m_tela.janela(), QCoreApplication::translate("ImportaProposta", "Importar Proposta"), QString(),
        QCoreApplication::translate("ImportaProposta", "Planilha do Excel (*.xlsx)"));
    // Cancelling the file dialog gives an empty path, and nothing happens.
    if (!caminho.isEmpty())
        importa(n, caminho);
}

bool ImportaProposta::importa(int n, const QString &caminho)
{
    // The column pointer and the row numbers below are taken after this call, so nothing held here
    // dates from before it. The method returns true only when changes have been written.
    m_tela.AtualizaDadosMateriais();
    ParticipantColumn *coluna = m_tela.ColunaFornecedor(n);
    if (!coluna || !coluna->temParticipante())
        return false;
    if (encerrada(*coluna)) {
        velta::showError(QCoreApplication::translate("ImportaProposta",
                                                     "A cotação deste participante está encerrada; desfaça o "
                                                     "encerramento para importar a proposta."),
                         m_tela.janela());
        return false;
    }
    // A form of thousands of items takes a moment to read and match.
    std::optional<velta::WaitCursor> espera(std::in_place);
    const PlanilhaProposta::Leitura leitura = PlanilhaProposta::le(caminho);
    const double participante =
        coluna->Q_Fornecedor.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asFloat();
    // Both ids must match. The same supplier's form for another process is refused, and so is
    // another participant's form for this process.
    if (leitura.idCotacaoCompraFornecedor != participante ||
        leitura.idCotacaoCompra != m_tela.campoProcesso("ID_COTACAO_COMPRA").toDouble()) {
        espera.reset();
        velta::showError(
            QCoreApplication::translate(
                "ImportaProposta",
                "Esta planilha é a proposta de outro participante ou de outro processo de compra "
                "(processo %1). Escolha a planilha devolvida por este participante.")
                .arg(PlanilhaProposta::citacao(leitura.processo)),
            m_tela.janela());
        return false;
    }

    db::Query &q = m_tela.material();
    const int codigo = q.findField(QStringLiteral("CODIGO_MATERIAL"))->index();
    const int nome = q.findField(QStringLiteral("NOME_MATERIAL"))->index();
    const int unidade = q.findField(comparacao::Campo(Coluna::UnidadeCompra, n))->index();
    QHash<double, int> linhas; // material code -> row, the first of each
    // Runs from the last row to the first because insert() replaces an earlier entry: with the
    // same code on rows 5 and 2, row 2 is stored last and stays.
    for (int r = q.recordCount() - 1; r >= 0; --r)
        linhas.insert(q.valueAt(r, codigo).toDouble(), r);
    PlanilhaProposta::Problemas problemas;
    std::vector<Alteracao> alteracoes;
    for (const PlanilhaProposta::Item &item : leitura.itens) {
        const int linha = linhas.value(item.codigoMaterial, -1);
        // A bad item is noted and skipped without ending the loop, so the user sees the file's
        // problems together.
        if (linha < 0) {
            problemas.add(QCoreApplication::translate("ImportaProposta",
                                                      "Linha %1: o material %2 não faz parte deste processo.")
                              .arg(item.linha)
                              .arg(item.codigoMaterial, 0, 'f', 0));
            continue;
        }
        const QString cotada = q.valueAt(linha, unidade).toString();
        // Compared as exact text. A price given for another unit would not be comparable with the
        // quantity on the row, so the item is refused and not converted.
        if (item.unidade != cotada) {
            problemas.add(QCoreApplication::translate(
                              "ImportaProposta",
                              "Linha %1: a unidade \"%2\" não é a unidade em que o participante cota o "
                              "material (%3).")
                              .arg(item.linha)
                              .arg(PlanilhaProposta::citacao(item.unidade), cotada));
            continue;
        }
        for (const Resposta &r : respostas(item)) {
            const QString campo = comparacao::Campo(r.coluna, n);
            const QVariant atual = q.valueAt(linha, q.findField(campo)->index());
            // Leaves out unanswered and unchanged cells, so the confirmation shows real
            // differences only and untouched rows are not saved.
            if (!r.valor || iguais(atual, *r.valor))
                continue;
            // Items are handled one after another, so the changes of an item stand next to each
            // other, as the saving loop needs. The last value tells numbers from the two text
            // columns, for the notation and alignment in confirma().
            alteracoes.push_back({linha, q.valueAt(linha, nome).toString(),
                                  QCoreApplication::translate("ImportaProposta", r.legenda), campo, atual,
                                  *r.valor, r.coluna != Coluna::TipoImposto && r.coluna != Coluna::Marca});
        }
    }
    espera.reset();
    // Checked before the changes, which may already hold entries from good items; those are
    // dropped with the rest.
    if (!problemas.vazio()) {
        velta::showError(problemas.texto(QCoreApplication::translate("ImportaProposta",
                                                                     "A planilha não pode ser importada:")),
                         m_tela.janela());
        return false;
    }
    if (alteracoes.empty()) {
        velta::messageDlg(
            QCoreApplication::translate("ImportaProposta", "A planilha não altera nenhum valor da proposta."),
            velta::MsgType::Information, QMessageBox::Ok, m_tela.janela());
        return false;
    }
    if (!confirma(alteracoes))
        return false;

    // Row by row, as if typed: each save runs the checks and the write-back.
    for (size_t i = 0; i < alteracoes.size();) {
        // The outer loop has no step of its own: the inner one moves i past the changes of this
        // row. Changes on rows 4, 4 and 7 give two saves, the first with two values and the second
        // with one.
        const int linha = alteracoes[i].linha;
        // Moving to the row also fires the query's afterScroll, where ComparisonGrid unlocks the
        // participant's editable fields for that row; it has to come before edit() and the
        // assignments.
        q.setRecNo(linha);
        q.edit();
        for (; i < alteracoes.size() && alteracoes[i].linha == linha; ++i)
            q.field(alteracoes[i].campo).setValue(alteracoes[i].novo);
        q.post();
    }
    return true;
}

bool ImportaProposta::confirma(const std::vector<Alteracao> &alteracoes)
{
    QDialog dialogo(m_tela.janela());
    dialogo.setObjectName(QStringLiteral("F_ImportaProposta"));
    dialogo.setWindowTitle(QCoreApplication::translate("ImportaProposta", "Importar Proposta"));
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(QCoreApplication::translate(
        "ImportaProposta", "A planilha altera estes valores da proposta. Deseja importá-los?")));
    auto *tabela = new QTableWidget(int(alteracoes.size()), 4, &dialogo);
    tabela->setObjectName(QStringLiteral("tabelaAlteracoes"));
    tabela->setHorizontalHeaderLabels({QCoreApplication::translate("ImportaProposta", "Material"),
                                       QCoreApplication::translate("ImportaProposta", "Campo"),
                                       QCoreApplication::translate("ImportaProposta", "Atual"),
                                       QCoreApplication::translate("ImportaProposta", "Novo")});
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < int(alteracoes.size()); ++r) {
        const Alteracao &a = alteracoes[size_t(r)];
        const QString celulas[] = {a.material, a.coluna, mostra(a.atual, a.numero), mostra(a.novo, a.numero)};
        for (int c = 0; c < 4; ++c) {
            auto *celula = new QTableWidgetItem(celulas[c]);
            // Only the current and new values are aligned as numbers; the material and field names
            // keep the default.
            if (c >= 2 && a.numero)
                celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabela->setItem(r, c, celula);
        }
    }
    tabela->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(tabela);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    // Replaces the standard captions so that the button names the action and follows the program's
    // own translations.
    botoes->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("ImportaProposta", "Importar"));
    botoes->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("ImportaProposta", "Cancelar"));
    // The button box only emits signals; without these two connections its buttons would not close
    // the dialog.
    connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout->addWidget(botoes);
    dialogo.resize(640, 360);
    // Cancel, Esc and closing the window all end as rejected, and importa() then writes nothing.
    return dialogo.exec() == QDialog::Accepted;
}
