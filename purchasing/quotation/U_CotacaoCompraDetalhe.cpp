#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"

#include "framework/search/C_PesquisaGlobal.h"
#include "purchasing/quotation/ComparacaoMaterial.h"
#include "framework/controls/DBEdit.h"
#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "framework/print/U_Loading.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>

#include <cmath>

// Field positions of one participant in Q_Material, taken once per opening
// so that painting and the read-only rule never look fields up by name.
struct TF_CotacaoCompraDetalhe::IndicesPosicao {
    int encerrada = -1;
    int vencedor = -1;
    int percentual = -1;
    std::vector<int> editaveis;
};

namespace {

constexpr int kLarguraBandaMateriais = 330;
constexpr int kLarguraBandaTotal = 120;
constexpr int kPosicaoFinalFornecedores = 817;
constexpr int kPausaHint = 2500; // ms a hint stays, as the hint controller's hide pause

const QColor kCorValorIdeal(225, 255, 225);
const QColor kAmareloVencedor(255, 255, 128);

void pinta(QWidget *w, const QColor &cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// The colour an edit field is filled with, in every state.
void corDeFundo(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, cor);
    w->setPalette(p);
}

QColor corJanela()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor corMenu()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// Upper-case typing, as the description field asks for.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Hands the events of the objects it watches to a function, leaving them to go on.
class Observador : public QObject {
public:
    Observador(QObject *dono, std::function<void(QObject *, QEvent *)> funcao)
        : QObject(dono), m_funcao(std::move(funcao))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        m_funcao(watched, event);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> m_funcao;
};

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

enum class Figura {
    Cotacao,
    Encerrado,
    EncerradoWeb,
    Fechar,
    Desfazer,
    Fax,
    Mail,
    Web,
    BRC,
    Solicitacao,
    SemSolicitacao,
    Participante
};

// The small pictures of the screen, drawn rather than shipped as files.
QPixmap desenha(Figura figura, const QColor &tom)
{
    QPixmap pix(24, 24);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor traco(40, 40, 90);
    p.setPen(QPen(traco, 1.4));
    switch (figura) {
    case Figura::Cotacao:
    case Figura::Solicitacao:
    case Figura::SemSolicitacao:
        p.setBrush(figura == Figura::Cotacao ? tom : QColor(Qt::white));
        p.drawRect(5, 2, 14, 19);
        for (int y = 7; y <= 15; y += 4)
            p.drawLine(8, y, 16, y);
        if (figura != Figura::Cotacao) {
            p.setPen(QPen(figura == Figura::Solicitacao ? QColor(0, 130, 0) : QColor(190, 0, 0), 2.6));
            p.drawLine(14, 19, 22, 19);
            if (figura == Figura::Solicitacao)
                p.drawLine(18, 15, 18, 23);
        }
        break;
    case Figura::Encerrado:
        p.setBrush(tom);
        p.drawEllipse(2, 2, 20, 20);
        p.setPen(QPen(QColor(0, 120, 0), 2.6));
        p.drawPolyline(QPolygon({QPoint(7, 12), QPoint(11, 16), QPoint(17, 7)}));
        break;
    case Figura::EncerradoWeb:
    case Figura::Web:
        p.setBrush(tom);
        p.drawEllipse(2, 2, 20, 20);
        p.drawEllipse(8, 2, 8, 20);
        p.drawLine(2, 12, 22, 12);
        break;
    case Figura::Fechar:
    case Figura::Desfazer:
        p.setBrush(QColor(230, 190, 60));
        p.drawRect(5, 11, 14, 10);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRect(7, figura == Figura::Fechar ? 3 : 1, 10, 14), 0, 180 * 16);
        if (figura == Figura::Fechar)
            p.drawLine(7, 10, 7, 11);
        p.drawLine(17, figura == Figura::Fechar ? 10 : 8, 17, 11);
        break;
    case Figura::Fax:
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(3, 10, 18, 9);
        p.setBrush(Qt::white);
        p.drawRect(7, 3, 10, 8);
        break;
    case Figura::Mail:
        p.setBrush(Qt::white);
        p.drawRect(2, 6, 20, 13);
        p.drawPolyline(QPolygon({QPoint(2, 6), QPoint(12, 14), QPoint(22, 6)}));
        break;
    case Figura::BRC: {
        p.setBrush(QColor(0, 140, 60));
        p.drawRoundedRect(1, 5, 22, 14, 3, 3);
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(1, 5, 22, 14), Qt::AlignCenter, QStringLiteral("BRC"));
        break;
    }
    case Figura::Participante:
        p.setBrush(tom);
        p.drawEllipse(6, 2, 9, 9);
        p.drawRoundedRect(3, 12, 15, 10, 4, 4);
        p.setPen(QPen(QColor(0, 130, 0), 2.6));
        p.drawLine(16, 18, 23, 18);
        p.drawLine(19.5, 14.5, 19.5, 21.5);
        break;
    }
    return pix;
}

QLabel *figura(QWidget *pai, const char *nome, Figura f, const QColor &tom)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setPixmap(desenha(f, tom));
    l->hide();
    return l;
}

QToolButton *botaoBanda(QWidget *pai, const char *nome, const QPixmap &icone)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoRaise(true);
    b->setIcon(icone);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(30, 30);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QLabel *texto(QWidget *pai, const char *nome)
{
    QLabel *l = rotulo(pai, nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(60);
    return l;
}

bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

// A grid on the material query laid out like the participant grids, so that
// its rows stand beside theirs.
void preparaGrade(ui::DataGrid *grade)
{
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->verticalHeader()->setDefaultSectionSize(colunas::AlturaLinhaGrade);
    grade->horizontalHeader()->setFixedHeight(colunas::AlturaCabecalhoGrade);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->setFooterVisible(true);
    grade->setEnterKey(ui::DataGrid::EnterKey::NextCell);
}

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(Lista &lista, QWidget *parent)
    : TF_DetailGrid2(parent), Upd_Material(Database1()), Q_Material(Database1()),
      Q_VerificaConversao(Database1()), Q_Parametros(Database1()), Q_TotalFornecedores(Database1()),
      Q_ExisteOrdemCompra(Database1()), Q_ExisteVencedor(Database1()), Q_Dados_Empresa(Database1()),
      m_lista(lista)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setBorder(true, true);
    resize(1024, 700);

    Q_Material.name = QStringLiteral("Q_Material");
    // Rows are written only by explicit statements, never by the dataset.
    Q_Material.cachedUpdates = true;
    Q_Material.setUpdateObject(&Upd_Material);
    Q_Material.beforeOpen = [this](db::Query &) { FConsultandoMaterial = true; };
    Q_Material.afterOpen = [this](db::Query &) { QMaterialAfterOpen(); };
    Q_Material.afterScroll = [this](db::Query &) { aplicaSomenteLeitura(); };
    Q_Material.afterInsert = [](db::Query &q) { q.cancel(); }; // the grid takes no new rows

    Q_VerificaConversao.name = QStringLiteral("Q_VerificaConversao");
    Q_VerificaConversao.setSql(QStringLiteral(
        "SELECT CASE WHEN count(DISTINCT CF.codigo_moeda) = 1 THEN 'N' ELSE 'S' END AS converter\n"
        "  FROM velta_mat.cotacao_compra_fornecedor CF\n"
        " WHERE CF.id_cotacao_compra = :id_cotacao_compra"));
    Q_Parametros.name = QStringLiteral("Q_Parametros");
    Q_Parametros.setSql(QStringLiteral(
        "SELECT PM.permite_varios_vencedores, PM.id_parametro_materiais, PM.utiliza_processo_web,\n"
        "       PM.url_processo_web, PM.tipo_tolerancia_prazo_pagto, PM.valor_tolerancia_prazo_pagto,\n"
        "       CASE COALESCE(NULLIF(btrim(PM.metodo_calc_prazo_entrega_oc), ''), 'E')\n"
        "            WHEN 'E' THEN 'dias a contar da Data Emissão da O.C.'\n"
        "            WHEN 'A' THEN 'dias a contar da Data Aprovação da O.C.'\n"
        "            WHEN 'V' THEN 'dias a contar da Data Envio da O.C.'\n"
        "            ELSE 'dias' END AS descricao_prazo_entrega,\n"
        "       PM.utiliza_normativa_brc,\n"
        "       COALESCE(PM.ativa_validacao_pagamento_oc, 0) AS ativa_validacao_pagamento_oc,\n"
        "       COALESCE(PM.ativar_alcadas_compras, 0) AS ativar_alcadas_compras,\n"
        "       COALESCE(PM.aprovar_oc_alcada, 0) AS aprovar_oc_alcada,\n"
        "       COALESCE(PM.utiliza_alcada_minimo, 0) AS utiliza_alcada_minimo\n"
        "  FROM velta_mat.parametro_materiais PM\n"
        " WHERE PM.codigo_empresa = :codigo_empresa"));
    Q_TotalFornecedores.name = QStringLiteral("Q_TotalFornecedores");
    Q_TotalFornecedores.setSql(
        QStringLiteral("SELECT count(*) AS total\n"
                       "  FROM velta_mat.cotacao_compra_fornecedor CF\n"
                       "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
                       " WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo"));
    Q_ExisteOrdemCompra.name = QStringLiteral("Q_ExisteOrdemCompra");
    Q_ExisteOrdemCompra.setSql(
        QStringLiteral("SELECT OC.ano_ordem_compra, OC.numero_ordem_compra,\n"
                       "       OC.ano_ordem_compra || '/' || OC.numero_ordem_compra AS ordem_compra\n"
                       "  FROM velta_mat.ordem_compra OC\n"
                       " WHERE OC.ano_processo = :ano_processo AND OC.numero_processo = :numero_processo\n"
                       " ORDER BY OC.numero_ordem_compra"));
    Q_ExisteVencedor.name = QStringLiteral("Q_ExisteVencedor");
    Q_ExisteVencedor.setSql(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1\n"
        "                           FROM velta_mat.cotacao_compra_material CM\n"
        "                           JOIN velta_mat.cotacao_compra_fornecedor CF\n"
        "                             ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
        "                          WHERE CF.id_cotacao_compra = :id_cotacao_compra AND CM.vencedor = 1)\n"
        "            THEN 1 ELSE 0 END AS existe"));
    // Empty when the connected user is not an employee.
    Q_Dados_Empresa.name = QStringLiteral("Q_Dados_Empresa");
    Q_Dados_Empresa.setSql(QStringLiteral(
        "SELECT E.smtp AS host_smtp, E.porta AS porta_smtp, E.e_mail, E.pop3 AS host_pop3, E.porta_pop3,\n"
        "       E.possui_conexao_segura_ssl, E.utiliza_autenticacao_servidor, E.gravar_senha_autenticacao,\n"
        "       E.fone AS fone_empresa, E.razao_social AS razao_social_empresa,\n"
        "       btrim(COALESCE(E.endereco, '') || ' ' || COALESCE(E.numero, '')) AS endereco_empresa,\n"
        "       E.e_mail_comprador, EN.id_entidade, COALESCE(EN.nome, EN.razao_social) AS nome_comprador,\n"
        "       PM.formato_assunto_mail, PM.formato_mensagem_mail, PM.formato_assunto_web,\n"
        "       PM.formato_mensagem_web, PM.assunto_mail_ordem_compra, PM.mensagem_mail_ordem_compra,\n"
        "       PM.link_cotacao_web,\n"
        "       AC.nome AS nome_at_cotacao, AC.assunto AS assunto_at_cotacao, AC.mensagem AS "
        "mensagem_at_cotacao,\n"
        "       AO.nome AS nome_at_ordem_compra, AO.assunto AS assunto_at_ordem_compra,\n"
        "       AO.mensagem AS mensagem_at_ordem_compra,\n"
        "       AW.nome AS nome_at_processo_web, AW.assunto AS assunto_at_processo_web,\n"
        "       AW.mensagem AS mensagem_at_processo_web\n"
        "  FROM velta_fis.empresa E\n"
        "  JOIN velta_mat.parametro_materiais PM ON PM.codigo_empresa = E.codigo_empresa\n"
        "  JOIN velta_rh.funcionario F ON F.username = velta.usuario()\n"
        "  JOIN velta_ven.entidade EN ON EN.id_entidade = F.id_entidade\n"
        "  LEFT JOIN velta.auto_texto AC ON AC.id_auto_texto = PM.id_auto_texto_cotacao\n"
        "  LEFT JOIN velta.auto_texto AO ON AO.id_auto_texto = PM.id_auto_texto_ordem_compra\n"
        "  LEFT JOIN velta.auto_texto AW ON AW.id_auto_texto = PM.id_auto_texto_processo_web\n"
        " WHERE E.codigo_empresa = :CODIGO_EMPRESA"));

    m_observador = new Observador(this, [this](QObject *o, QEvent *e) { observa(o, e); });
    montaFiguras();
    montaBarra();
    auto *tela = new QVBoxLayout(clientArea());
    tela->setContentsMargins(0, 0, 0, 0);
    tela->setSpacing(0);
    montaCabecalho();
    montaCorpo();
    tela->addWidget(Panel1);
    tela->addWidget(PanelScrolBar, 1);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        ui::DataGrid *grade = gradeDe(antes);
        if (grade && grade != gradeDe(agora))
            velta::runGuarded(this, [this] { saidaDaGrade(); });
    });

    // The only timer of the workspace: it takes the material hint away.
    HintTimer = new QTimer(this);
    HintTimer->setObjectName(QStringLiteral("HintTimer"));
    HintTimer->setInterval(kPausaHint);
    connect(HintTimer, &QTimer::timeout, this, [this] {
        HintTimer->stop();
        escondeHint();
    });
    traduz();
}

TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe() = default;

// ---------------------------------------------------------------------------
// Building the screen

void TF_CotacaoCompraDetalhe::montaFiguras()
{
    const QColor azul(215, 255, 255), amarelo(255, 255, 206);
    ImageCotacaoAzul = figura(this, "ImageCotacaoAzul", Figura::Cotacao, azul);
    ImageCotacaoAmarelo = figura(this, "ImageCotacaoAmarelo", Figura::Cotacao, amarelo);
    ImageEncerradoAzul = figura(this, "ImageEncerradoAzul", Figura::Encerrado, azul);
    ImageEncerradoAmarelo = figura(this, "ImageEncerradoAmarelo", Figura::Encerrado, amarelo);
    ImageEncerradoWebAzul = figura(this, "ImageEncerradoWebAzul", Figura::EncerradoWeb, azul);
    ImageEncerradoWebAmarelo = figura(this, "ImageEncerradoWebAmarelo", Figura::EncerradoWeb, amarelo);
    Image1 = figura(this, "Image1", Figura::Fechar, {});
    Image2 = figura(this, "Image2", Figura::Desfazer, {});
    ImageFax = figura(this, "ImageFax", Figura::Fax, {});
    ImageMail = figura(this, "ImageMail", Figura::Mail, {});
    ImageWeb = figura(this, "ImageWeb", Figura::Web, QColor(200, 230, 255));
}

void TF_CotacaoCompraDetalhe::montaBarra()
{
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"));
    b_EnviarConvite = ToolBar1->addButton(QStringLiteral("b_EnviarConvite"));
    b_vencedor = ToolBar1->addButton(QStringLiteral("b_vencedor"));
    b_FecharCotacao = ToolBar1->addButton(QStringLiteral("b_FecharCotacao"));
    // Their captions are longer than the standard button.
    b_EnviarConvite->setFixedWidth(100);
    b_vencedor->setFixedWidth(110);
    b_FecharCotacao->setFixedWidth(150);
    connect(B_Localiza, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_LocalizaClick(); }));
}

void TF_CotacaoCompraDetalhe::montaCabecalho()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(74);
    auto *linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(6);
    campos->setVerticalSpacing(6);
    linha->addLayout(campos);
    linha->addStretch(1);

    lblProcesso = rotulo(Panel1, "lblProcesso");
    DBText2 = texto(Panel1, "DBText2");
    lblDescricao = rotulo(Panel1, "lblDescricao");
    DBEdit2 = new TDBEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setValidator(new Maiusculas(DBEdit2));
    DBEdit2->setMinimumWidth(360);
    lblAbertura = rotulo(Panel1, "lblAbertura");
    DBText3 = texto(Panel1, "DBText3");
    campos->addWidget(lblProcesso, 0, 0);
    campos->addWidget(DBText2, 0, 1);
    campos->addWidget(lblDescricao, 0, 2);
    campos->addWidget(DBEdit2, 0, 3, 1, 3);
    campos->addWidget(lblAbertura, 0, 6);
    campos->addWidget(DBText3, 0, 7);

    lblLocal = rotulo(Panel1, "lblLocal");
    auto *local = new QHBoxLayout;
    local->setSpacing(2);
    DBEdit3 = new TDBEdit(Panel1);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setFixedWidth(60);
    b_Local = new QToolButton(Panel1);
    b_Local->setObjectName(QStringLiteral("b_Local"));
    b_Local->setText(QStringLiteral("..."));
    b_Local->setFixedSize(22, 22);
    DBText1 = texto(Panel1, "DBText1");
    DBText1->setMinimumWidth(200);
    local->addWidget(DBEdit3);
    local->addWidget(b_Local);
    local->addWidget(DBText1, 1);
    DBCkB_Redespacho = new QCheckBox(Panel1);
    DBCkB_Redespacho->setObjectName(QStringLiteral("DBCkB_Redespacho"));
    lblDestino = rotulo(Panel1, "lblDestino");
    DBT_Destino = texto(Panel1, "DBT_Destino");
    DBCkB_Contrato = new QCheckBox(Panel1);
    DBCkB_Contrato->setObjectName(QStringLiteral("DBCkB_Contrato"));
    DBCkB_Contrato->setAttribute(Qt::WA_TransparentForMouseEvents);
    DBCkB_Contrato->setFocusPolicy(Qt::NoFocus);
    campos->addWidget(lblLocal, 1, 0);
    campos->addLayout(local, 1, 1, 1, 3);
    campos->addWidget(DBCkB_Redespacho, 1, 4);
    auto *destino = new QHBoxLayout;
    destino->addWidget(lblDestino);
    destino->addWidget(DBT_Destino, 1);
    campos->addLayout(destino, 1, 5);
    campos->addWidget(DBCkB_Contrato, 1, 6);

    gbOrdensCompras = new QGroupBox(Panel1);
    gbOrdensCompras->setObjectName(QStringLiteral("gbOrdensCompras"));
    gbOrdensCompras->setFixedWidth(170);
    auto *ordens = new QVBoxLayout(gbOrdensCompras);
    ordens->setContentsMargins(4, 2, 4, 2);
    mmOrdensCompra = new QPlainTextEdit(gbOrdensCompras);
    mmOrdensCompra->setObjectName(QStringLiteral("mmOrdensCompra"));
    mmOrdensCompra->setReadOnly(true);
    ordens->addWidget(mmOrdensCompra);
    gbOrdensCompras->hide();
    linha->addWidget(gbOrdensCompras);

    auto *rolagem = new QVBoxLayout;
    SpeedButton3 = new QToolButton(Panel1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setArrowType(Qt::LeftArrow);
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::RightArrow);
    for (QToolButton *b : {SpeedButton3, SpeedButton2}) {
        b->setAutoRaise(true);
        b->setFixedSize(28, 28);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *setas = new QHBoxLayout;
    setas->addWidget(SpeedButton3);
    setas->addWidget(SpeedButton2);
    rolagem->addStretch(1);
    rolagem->addLayout(setas);
    linha->addLayout(rolagem);

    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ScrollBox1->horizontalScrollBar()->setValue(0); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ScrollBox1->horizontalScrollBar()->setValue(kPosicaoFinalFornecedores); });
    connect(b_Local, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { b_LocalClick(); }));
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    auto *f3 = new QAction(DBEdit3);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    DBEdit3->addAction(f3);
    connect(f3, &QAction::triggered, this, [this] {
        if (b_Local->isEnabled())
            b_Local->click();
    });
    connect(DBCkB_Redespacho, &QCheckBox::clicked, this, velta::guard(this, [this](bool marcado) {
                const bool mostra = marcado;
                lblDestino->setVisible(mostra);
                DBT_Destino->setVisible(mostra);
                if (!MainTable || !MainTable->active())
                    return;
                if (MainTable->state() == db::State::Browse)
                    MainTable->edit();
                MainTable->field(QStringLiteral("REDESPACHO")).setValue(marcado ? 1 : 0);
            }));
}

void TF_CotacaoCompraDetalhe::montaCorpo()
{
    PanelScrolBar = new QFrame(this);
    PanelScrolBar->setObjectName(QStringLiteral("PanelScrolBar"));
    auto *faixa = new QHBoxLayout(PanelScrolBar);
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->setSpacing(0);

    ScrollBox1 = new QScrollArea(PanelScrolBar);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_conteudo = new QWidget;
    m_conteudo->setObjectName(QStringLiteral("ScrollBox1Conteudo"));
    ScrollBox1->setWidget(m_conteudo);
    ScrollBox1->viewport()->installEventFilter(m_observador);

    montaBandaMateriais();
    montaBandaTotal();
    faixa->addWidget(pnlLabels);
    faixa->addWidget(ScrollBox1, 1);
    faixa->addWidget(pnlFornecedorTotal);
}

void TF_CotacaoCompraDetalhe::montaBandaMateriais()
{
    using namespace colunas;
    pnlLabels = new QFrame(PanelScrolBar);
    pnlLabels->setObjectName(QStringLiteral("pnlLabels"));
    pnlLabels->setFrameShape(QFrame::StyledPanel);
    pnlLabels->setFrameShadow(QFrame::Raised);
    pnlLabels->setFixedWidth(kLarguraBandaMateriais);
    auto *pilha = new QVBoxLayout(pnlLabels);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);

    auto *topo = new QFrame(pnlLabels);
    topo->setFixedHeight(AlturaAcimaGrade());
    auto *botoes = new QHBoxLayout(topo);
    botoes->setContentsMargins(4, 2, 4, 2);
    b_AdicionaSolicitacao = botaoBanda(topo, "b_AdicionaSolicitacao", desenha(Figura::Solicitacao, {}));
    b_ExcluiSolicitacao = botaoBanda(topo, "b_ExcluiSolicitacao", desenha(Figura::SemSolicitacao, {}));
    btnAdicionaFornecedor =
        botaoBanda(topo, "btnAdicionaFornecedor", desenha(Figura::Participante, QColor(200, 230, 255)));
    imgBRCFOOD = figura(topo, "imgBRCFOOD", Figura::BRC, {});
    for (QWidget *w : std::initializer_list<QWidget *>{b_AdicionaSolicitacao, b_ExcluiSolicitacao,
                                                       btnAdicionaFornecedor, imgBRCFOOD})
        botoes->addWidget(w);
    botoes->addStretch(1);

    cxGridDBTableView5 = new ui::DataGrid(pnlLabels);
    cxGridDBTableView5->setObjectName(QStringLiteral("cxGridDBTableView5"));
    preparaGrade(cxGridDBTableView5);
    cxGridDBTableView5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxGridDBTableView5->dataModel()->setReadOnly(true);
    cxGridDBTableView5->setItemDelegateForColumn(3, new BotaoReticencias(cxGridDBTableView5));
    cxGridDBTableView5->viewport()->setMouseTracking(true);
    cxGridDBTableView5->viewport()->installEventFilter(m_observador);
    sincronizaRolagem(cxGridDBTableView5);

    // The captions of the participants' term rows, at the same heights.
    pnlRotulos = new QFrame(pnlLabels);
    pnlRotulos->setObjectName(QStringLiteral("pnlRotulos"));
    pnlRotulos->setFixedHeight(AlturaAbaixoGrade());
    const int largura = kLarguraBandaMateriais - 12;
    for (size_t i = 0; i < Termos.size(); ++i) {
        if (!Termos[i].rotulo)
            continue;
        QLabel *l = rotulo(pnlRotulos, "lblTermo");
        l->setObjectName(QStringLiteral("lblTermo%1").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->setGeometry(4, TopoLinha(int(i)) + 4, largura, AlturaLinha - 4);
    }
    QLabel *formato = rotulo(pnlRotulos, "lblFormatoEnvio");
    formato->setAlignment(Qt::AlignRight | Qt::AlignTop);
    formato->setGeometry(4, AlturaTermos() + MargemTermos + 4, largura, AlturaLinha - 4);

    auto *margem = new QWidget(pnlLabels);
    margem->setObjectName(QStringLiteral("pnlLabelsMargem"));
    pilha->addWidget(topo);
    pilha->addWidget(cxGridDBTableView5, 1);
    pilha->addWidget(pnlRotulos);
    pilha->addWidget(margem);
}

void TF_CotacaoCompraDetalhe::montaBandaTotal()
{
    using namespace colunas;
    pnlFornecedorTotal = new QFrame(PanelScrolBar);
    pnlFornecedorTotal->setObjectName(QStringLiteral("pnlFornecedorTotal"));
    pnlFornecedorTotal->setFrameShape(QFrame::StyledPanel);
    pnlFornecedorTotal->setFrameShadow(QFrame::Raised);
    pnlFornecedorTotal->setFixedWidth(kLarguraBandaTotal);
    pinta(pnlFornecedorTotal, kCorValorIdeal);
    auto *pilha = new QVBoxLayout(pnlFornecedorTotal);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);

    auto *topo = new QFrame(pnlFornecedorTotal);
    topo->setFixedHeight(AlturaAcimaGrade());
    auto *botoes = new QHBoxLayout(topo);
    botoes->setContentsMargins(4, 2, 4, 2);
    SpeedButton13 = new QToolButton(topo);
    SpeedButton13->setObjectName(QStringLiteral("SpeedButton13"));
    SpeedButton13->setText(QStringLiteral(">>"));
    SpeedButton13->setAutoRaise(true);
    SpeedButton13->setFocusPolicy(Qt::NoFocus);
    botoes->addStretch(1);
    botoes->addWidget(SpeedButton13);
    connect(SpeedButton13, &QToolButton::clicked, this,
            [this] { moveColuna(pnlFornecedorTotal, pnlFornecedorTotal->width() + 10); });

    cxGrid5DBTableView1 = new ui::DataGrid(pnlFornecedorTotal);
    cxGrid5DBTableView1->setObjectName(QStringLiteral("cxGrid5DBTableView1"));
    preparaGrade(cxGrid5DBTableView1);
    cxGrid5DBTableView1->dataModel()->setReadOnly(true);
    cxGrid5DBTableView1->dataModel()->cellColors = [](int, int) {
        return ui::CellColors{kCorValorIdeal, {}};
    };
    cxGrid5DBTableView1->horizontalHeader()->setStretchLastSection(true);
    sincronizaRolagem(cxGrid5DBTableView1);

    auto *rodape = new QWidget(pnlFornecedorTotal);
    rodape->setFixedHeight(AlturaAbaixoGrade());
    auto *margem = new QWidget(pnlFornecedorTotal);
    margem->setObjectName(QStringLiteral("pnlFornecedorTotalMargem"));
    pilha->addWidget(topo);
    pilha->addWidget(cxGrid5DBTableView1, 1);
    pilha->addWidget(rodape);
    pilha->addWidget(margem);
}

// Every grid of the screen shows the same rows: scrolling one scrolls them all.
void TF_CotacaoCompraDetalhe::sincronizaRolagem(ui::DataGrid *grade)
{
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (m_rolando)
            return;
        m_rolando = true;
        std::vector<ui::DataGrid *> grades{cxGridDBTableView5, cxGrid5DBTableView1};
        for (auto &[n, coluna] : m_colunas)
            grades.push_back(coluna->cxGridFor);
        for (ui::DataGrid *g : grades)
            if (g)
                g->verticalScrollBar()->setValue(valor);
        m_rolando = false;
    });
}

void TF_CotacaoCompraDetalhe::CriaColunaFornecedor(int n)
{
    if (m_colunas.count(n))
        return;
    // Its grid joins the material query, which is rebuilt by the caller.
    Q_Material.close();
    auto *coluna = new ParticipantColumn(n, Database1(), Q_Material, m_conteudo);
    m_colunas[n] = coluna;
    coluna->Q_Fornecedor.afterOpen = [this, coluna](db::Query &) { QFornecedorAfterOpen(*coluna); };

    ui::DataGrid *grade = coluna->cxGridFor;
    grade->dataModel()->cellColors = [this, n](int linha, int) -> ui::CellColors {
        if (FConsultandoMaterial || n >= int(m_indices.size()))
            return {};
        const IndicesPosicao &ix = m_indices[size_t(n)];
        bool vencedor = false;
        if (m_variosVencedores)
            vencedor = ix.vencedor >= 0 && Q_Material.valueAt(linha, ix.vencedor).toInt() == 1;
        else
            vencedor = m_materialVencedor >= 0 && Q_Material.valueAt(linha, m_materialVencedor).toInt() == n;
        if (vencedor)
            return {n % 2 ? QColor(Qt::cyan) : kAmareloVencedor, QColor(Qt::blue)};
        return {ParticipantColumn::corClara(n), {}};
    };
    grade->viewport()->setMouseTracking(true);
    grade->viewport()->installEventFilter(m_observador);
    sincronizaRolagem(grade);
    grade->verticalScrollBar()->setValue(cxGridDBTableView5->verticalScrollBar()->value());

    connect(coluna->grupoFrete, &QButtonGroup::idClicked, this,
            velta::guard(this, [this, coluna](int) { rdgFretePorContaClick(*coluna); }));
    connect(coluna->btnVolta, &QToolButton::clicked, this,
            [this, coluna] { moveColuna(coluna, -(coluna->width() + 5)); });
    connect(coluna->btnAvanca, &QToolButton::clicked, this,
            [this, coluna] { moveColuna(coluna, coluna->width() + 10); });

    ++FUltimoIndiceFornecedorCriado;
    letPendingMessagesRun();
}

void TF_CotacaoCompraDetalhe::preencheComboProposta(ParticipantColumn &coluna)
{
    if (!Q_Parametros.active())
        Q_Parametros.open();
    const bool web =
        !Q_Parametros.isEmpty() && Q_Parametros.field(QStringLiteral("UTILIZA_PROCESSO_WEB")).asFloat() != 0;
    const QSignalBlocker quieto(coluna.ComboProposta);
    coluna.ComboProposta->clear();
    coluna.ComboProposta->addItems({tr("Impresso"), tr("E-Mail")});
    if (web)
        coluna.ComboProposta->addItem(tr("Web"));
}

// ---------------------------------------------------------------------------
// Header

QVariant TF_CotacaoCompraDetalhe::campoProcesso(const char *nome) const
{
    if (!MainTable || !MainTable->active() || MainTable->recNo() < 0)
        return {};
    const db::Field *f = MainTable->findField(QLatin1String(nome));
    return f ? f->value() : QVariant();
}

void TF_CotacaoCompraDetalhe::ligaCabecalho()
{
    if (!MainTable || m_cabecalhoDe == MainTable)
        return;
    m_cabecalhoDe = MainTable;
    delete m_ligacoesCabecalho;
    m_ligacoesCabecalho = new QObject(this);
    db::Query &q = *MainTable;
    DBEdit2->setDataField(&q, QStringLiteral("DESCRICAO"));
    DBEdit3->setDataField(&q, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    for (auto [l, campo] : {std::pair{DBText2, "PROCESSO_COMPRA"}, std::pair{DBText1, "DESCRICAO_LOCAL"},
                            std::pair{DBText3, "DATA_ABERTURA"}}) {
        QLabel *alvo = l;
        new LigacaoCampo(m_ligacoesCabecalho, q, QLatin1String(campo),
                         [alvo](const db::Field *f) { alvo->setText(f ? f->asString() : QString()); });
    }
    new LigacaoCampo(m_ligacoesCabecalho, q, QStringLiteral("REDESPACHO"), [this](const db::Field *f) {
        const bool marcado = f && f->asFloat() == 1;
        DBCkB_Redespacho->setChecked(marcado);
        lblDestino->setVisible(marcado);
        DBT_Destino->setVisible(marcado);
    });
    new LigacaoCampo(m_ligacoesCabecalho, q, QStringLiteral("CONTRATO"),
                     [this](const db::Field *f) { DBCkB_Contrato->setChecked(f && f->asFloat() == 1); });
    new LigacaoCampo(m_ligacoesCabecalho, q, QStringLiteral("ORDEM_COMPRA_ENTER"),
                     [this](const db::Field *f) {
                         QString ordens = f ? f->asString() : QString();
                         ordens.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                             .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                         mmOrdensCompra->setPlainText(ordens);
                     });
}

void TF_CotacaoCompraDetalhe::DBEdit3Exit()
{
    if (!MainTable || !editando(*MainTable))
        return;
    const QVariant local = MainTable->field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).value();
    const QVariant descricao = local.isNull() ? QVariant()
                                              : BuscaValor(QStringLiteral("VELTA_MAT.LOCAL_ENTREGA"),
                                                           QStringLiteral("DESCRICAO_LOCAL"),
                                                           QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), local);
    MainTable->field(QStringLiteral("DESCRICAO_LOCAL")).setValue(descricao);
}

void TF_CotacaoCompraDetalhe::b_LocalClick()
{
    DBEdit3->setFocus();
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal *pesquisa = F_PesquisaGlobal;
    if (!pesquisa) {
        proprio = std::make_unique<TF_PesquisaGlobal>(this);
        pesquisa = proprio.get();
    }
    db::Query &q = pesquisa->Query();
    q.setSql(QStringLiteral("SELECT sequencial_local_entrega AS \"%1\", descricao_local AS \"%2\"\n"
                            "  FROM velta_mat.local_entrega\n"
                            " WHERE upper(descricao_local) LIKE :WordSearch\n"
                            " ORDER BY descricao_local")
                 .arg(tr("Código"), tr("Descrição")));
    pesquisa->WordSearch = true;
    pesquisa->ResultField = 1;
    const QVariant codigo = pesquisa->Open();
    if (codigo.isNull() || !MainTable)
        return;
    if (MainTable->state() == db::State::Browse)
        MainTable->edit();
    MainTable->field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setValue(codigo);
    DBEdit3Exit();
}

// ---------------------------------------------------------------------------
// Loading a process

void TF_CotacaoCompraDetalhe::FormShow(QObject *sender)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(sender);

    TF_Loading loading;
    loading.ExecutaLoading(this, tr("Carregando dados. Por favor aguarde..."), 170, Qt::black);
    ligaCabecalho();
    DBT_Destino->setText(m_lista.RazaoSocialEmpresa());
    FInserindoFornecedor = false;
    FItensRastreados = -1;

    db::Params usuario;
    usuario[QStringLiteral("usuario")].setAsString(UsuarioAtual());
    v_permiteAlterar =
        Database1()
            .scalar(QStringLiteral("SELECT permite_prorrogar_entr_venc FROM velta_rh.funcionario"
                                   " WHERE username = :usuario"),
                    usuario)
            .toInt();

    Q_VerificaConversao.close();
    Q_VerificaConversao.param(QStringLiteral("id_cotacao_compra"))
        .setValue(campoProcesso("ID_COTACAO_COMPRA"));
    Q_VerificaConversao.open();
    FConverter =
        Q_VerificaConversao.isEmpty() ? QStringLiteral("S") : Q_VerificaConversao.field(0).asString();
    // A new process starts from its own flag, not from the last one's.
    if (db::Param *p = Q_Material.params().find(QStringLiteral("converter")))
        p->clear();
    Q_Parametros.close();
    Q_Parametros.param(QStringLiteral("codigo_empresa")).setValue(campoProcesso("CODIGO_EMPRESA"));
    Q_Parametros.open();
    m_variosVencedores = !Q_Parametros.isEmpty() &&
                         Q_Parametros.field(QStringLiteral("PERMITE_VARIOS_VENCEDORES")).asFloat() != 0;

    const int total = TotalFornecedores();
    for (int n = 1; n <= total; ++n) {
        CriaColunaFornecedor(n);
        preencheComboProposta(*m_colunas[n]);
    }
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    for (auto &[n, coluna] : m_colunas)
        if (n <= total)
            rdgFretePorContaClick(*coluna);
    aplicaEstadoProcesso();

    Q_Dados_Empresa.close();
    Q_Dados_Empresa.param(QStringLiteral("CODIGO_EMPRESA")).setValue(campoProcesso("CODIGO_EMPRESA"));
    Q_Dados_Empresa.open();
    AtualizaGrades();
    ScrollBox1->horizontalScrollBar()->setValue(0);
}

int TF_CotacaoCompraDetalhe::TotalFornecedores(bool)
{
    Q_TotalFornecedores.close();
    Q_TotalFornecedores.param(QStringLiteral("ano_processo")).setValue(campoProcesso("ANO_PROCESSO"));
    Q_TotalFornecedores.param(QStringLiteral("numero_processo")).setValue(campoProcesso("NUMERO_PROCESSO"));
    Q_TotalFornecedores.open();
    return Q_TotalFornecedores.isEmpty() ? 0 : int(Q_TotalFornecedores.field(0).asInteger());
}

void TF_CotacaoCompraDetalhe::MontarAbrirQueryMaterial()
{
    Q_Material.close();
    // A currency saved meanwhile may have changed the flag the query was opened with.
    if (const db::Param *p = Q_Material.params().find(QStringLiteral("converter")); p && !p->isNull())
        FConverter = p->asString();
    const int total = TotalFornecedores();
    for (auto &[n, coluna] : m_colunas)
        coluna->usaGrade(n <= total);
    Q_Material.setSql(comparacao::SqlMaterial(total));
    Q_Material.param(QStringLiteral("ano_processo")).setValue(campoProcesso("ANO_PROCESSO"));
    Q_Material.param(QStringLiteral("numero_processo")).setValue(campoProcesso("NUMERO_PROCESSO"));
    if (total > 0) {
        Q_Material.param(QStringLiteral("data_base"))
            .setAsDateTime(campoProcesso("DATA_ABERTURA").toDateTime());
        Q_Material.param(QStringLiteral("converter")).setAsString(FConverter);
    }
    Q_Material.open();
}

void TF_CotacaoCompraDetalhe::QMaterialAfterOpen()
{
    db::Query &q = Q_Material;
    QHash<QString, int> indice;
    indice.reserve(q.fieldCount());
    for (int i = 0; i < q.fieldCount(); ++i)
        indice.insert(q.field(i).name().toUpper(), i);
    auto posicaoDe = [&](const QString &nome) { return indice.value(nome, -1); };
    m_materialCodigo = posicaoDe(QStringLiteral("CODIGO_MATERIAL"));
    m_materialNome = posicaoDe(QStringLiteral("NOME_MATERIAL"));
    m_materialMarca = posicaoDe(QStringLiteral("MARCA_SOLICITACAO"));
    m_materialVencedor = posicaoDe(QStringLiteral("VENCEDOR"));
    int posicoes = 0;
    while (posicaoDe(comparacao::Campo(comparacao::Coluna::Vencedor, posicoes + 1)) >= 0)
        ++posicoes;
    m_indices.assign(size_t(posicoes + 1), IndicesPosicao{});
    for (int n = 1; n <= posicoes; ++n) {
        IndicesPosicao &ix = m_indices[size_t(n)];
        ix.encerrada = posicaoDe(comparacao::Campo(comparacao::Coluna::Encerrada, n));
        ix.vencedor = posicaoDe(comparacao::Campo(comparacao::Coluna::Vencedor, n));
        ix.percentual = posicaoDe(comparacao::Campo(comparacao::Coluna::PercentualMenorValor, n));
        for (comparacao::Coluna c : comparacao::ColunasEditaveis())
            ix.editaveis.push_back(posicaoDe(comparacao::Campo(c, n)));
    }

    if (!FInserindoFornecedor) {
        // Formats; and every computed field stays read-only.
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            f.displayFormat = comparacao::FormatoCampoMaterial(f.name());
            f.readOnly = true;
        }
        for (int n = 1; n <= posicoes; ++n)
            for (int c = 0; c < comparacao::QuantidadeColunas; ++c) {
                const int i = posicaoDe(comparacao::Campo(comparacao::Coluna(c), n));
                if (i >= 0)
                    q.field(i).displayFormat = comparacao::Formato(comparacao::Coluna(c));
            }
        aplicaSomenteLeitura();

        const bool brc = !Q_Parametros.isEmpty() &&
                         Q_Parametros.field(QStringLiteral("UTILIZA_NORMATIVA_BRC")).asFloat() == 1;
        if (!brc || q.isEmpty()) {
            imgBRCFOOD->hide();
            FItensRastreados = -1;
        } else {
            FItensRastreados = int(q.field(QStringLiteral("ITENS_BRC_RASTREADO")).asInteger());
            imgBRCFOOD->setVisible(FItensRastreados > 0);
        }
    }
    FConsultandoMaterial = false;
}

// A participant's cells are writable on rows where it has an item and is
// still open. The rule follows the current row, which is the row edited.
void TF_CotacaoCompraDetalhe::aplicaSomenteLeitura()
{
    db::Query &q = Q_Material;
    if (!q.active() || FInserindoFornecedor)
        return;
    const bool temLinha = q.recNo() >= 0 && !q.isEmpty();
    for (size_t n = 1; n < m_indices.size(); ++n) {
        const IndicesPosicao &ix = m_indices[n];
        bool aberto = false;
        if (temLinha && ix.encerrada >= 0) {
            const db::Field &encerrada = q.field(ix.encerrada);
            aberto = !encerrada.isNull() && encerrada.asFloat() <= 0;
        }
        for (int i : ix.editaveis)
            if (i >= 0)
                q.field(i).readOnly = !aberto;
    }
}

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    for (auto &[n, coluna] : m_colunas)
        coluna->hide();
    const int total = TotalFornecedores();
    const QVariant ano = campoProcesso("ANO_PROCESSO"), numero = campoProcesso("NUMERO_PROCESSO");
    for (auto &[n, coluna] : m_colunas) {
        ParticipantColumn &c = *coluna;
        if (n > total) {
            // Rows of an earlier process must not count for this one.
            c.Q_Fornecedor.close();
            continue;
        }
        c.abre(ano, numero);
        const bool tem = c.temParticipante();
        c.txtRazaoFornecedor->setText(
            tem ? c.Q_Fornecedor.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString() : QString());
        c.txtVendedorFornecedor->setText(tem ? c.Q_Fornecedor.field(QStringLiteral("VENDEDOR")).asString()
                                             : QString());
        c.PanelFornecedorBotoes->setVisible(tem);
        c.PanelFornecedorCotacao->setVisible(tem);
        c.imgFornecedor->setVisible(tem);
        if (tem) {
            const QString envio = c.Q_Fornecedor.field(QStringLiteral("TIPO_ENVIO_PROPOSTA")).asString();
            const int escolha = envio == QLatin1String("I") ? 0 : envio == QLatin1String("E") ? 1 : 2;
            c.ComboProposta->setCurrentIndex(escolha < c.ComboProposta->count() ? escolha : -1);
            const QLabel *glifo = escolha == 0 ? ImageFax : escolha == 1 ? ImageMail : ImageWeb;
            c.btnEnviarProposta->setIcon(glifo->pixmap());
            c.btnAlteraVencedor->setVisible(m_variosVencedores);
        }
    }
    posicionaColunas();
}

// The columns of the loaded participants, left to right in position order,
// as high as the participant area.
void TF_CotacaoCompraDetalhe::posicionaColunas()
{
    const int altura = ScrollBox1->viewport()->height();
    int esquerda = 0;
    for (auto &[n, coluna] : m_colunas) {
        // A participant whose row did not load (its currency is unknown) stays hidden.
        if (!coluna->temParticipante()) {
            coluna->hide();
            continue;
        }
        coluna->setGeometry(esquerda, 0, coluna->width(), altura);
        coluna->show();
        esquerda += coluna->width();
    }
    m_conteudo->resize(std::max(esquerda, 1), altura);
    // The bands beside the participant area end at the same line as the columns.
    const int margem = ScrollBox1->height() - altura;
    for (const char *nome : {"pnlLabelsMargem", "pnlFornecedorTotalMargem"})
        if (auto *w = findChild<QWidget *>(QLatin1String(nome)))
            w->setFixedHeight(std::max(margem, 0));
}

void TF_CotacaoCompraDetalhe::QFornecedorAfterOpen(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    for (const char *campo : {"DESCONTO", "ACRESCIMO", "VALOR_FRETE", "VALOR_TOTAL"})
        q.field(QLatin1String(campo)).displayFormat = QStringLiteral(",0.00");
    c.mostraCampos();
    if (q.isEmpty())
        return;
    c.Q_PrazoPagamento.close();
    c.Q_PrazoPagamento.param(QStringLiteral("codigo_fornecedor"))
        .setValue(q.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
    c.Q_PrazoPagamento.open();

    const QColor clara = ParticipantColumn::corClara(c.posicao());
    const bool encerrada = q.field(QStringLiteral("ENCERRADA")).asFloat() == 1;
    const std::initializer_list<QWidget *> termos{
        c.edtLocalEntrega,     c.btnLocalEntrega,  c.edtMoeda,         c.btnMoeda,      c.edtObservacao,
        c.edtValorFrete,       c.edtValidade,      c.rdgFretePorConta, c.ComboProposta, c.btnEnviarProposta,
        c.btnExcluiFornecedor, c.btnAdicDocumento, c.btnExcDocumento};
    const std::initializer_list<QWidget *> edicoes{c.edtLocalEntrega, c.edtMoeda, c.edtObservacao,
                                                   c.edtValorFrete, c.edtValidade};
    if (encerrada) {
        for (QWidget *w : termos)
            w->setEnabled(false);
        for (QWidget *w : edicoes)
            corDeFundo(w, clara);
        // Users allowed to extend keep delivery time and payment condition.
        for (QWidget *w : std::initializer_list<QWidget *>{c.edtPrazoEntrega, c.cmbPrazoPagamento}) {
            w->setEnabled(v_permiteAlterar != 0);
            corDeFundo(w, v_permiteAlterar != 0 ? corJanela() : clara);
        }
    } else {
        for (QWidget *w : termos)
            w->setEnabled(true);
        c.edtValorFrete->setEnabled(q.field(QStringLiteral("TIPO_FRETE")).asString() == QLatin1String("F"));
        for (QWidget *w : edicoes)
            corDeFundo(w, corJanela());
        for (QWidget *w : std::initializer_list<QWidget *>{c.edtPrazoEntrega, c.cmbPrazoPagamento}) {
            w->setEnabled(true);
            corDeFundo(w, corJanela());
        }
    }
    textoEncerrar(c);
    c.txtPrazoEntrega->setText(
        Q_Parametros.isEmpty() ? QString()
                               : Q_Parametros.field(QStringLiteral("DESCRICAO_PRAZO_ENTREGA")).asString());
    c.lblCreditoFornecedor->setVisible(q.field(QStringLiteral("TEM_CREDITO")).asFloat() > 0);
    c.setProperty("Tag", q.field(QStringLiteral("HOMOLOGACAO_BRC")).asInteger());
}

// The close button and the status picture follow the participant's flags.
void TF_CotacaoCompraDetalhe::textoEncerrar(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    const bool azul = c.posicao() % 2;
    const QLabel *figuraStatus = nullptr;
    QString dica;
    if (q.field(QStringLiteral("ENCERRADA")).asFloat() == 1) {
        c.btnEncerrarCotacao->setIcon(Image2->pixmap());
        c.btnEncerrarCotacao->setText(tr("Desfazer Encerramento Cotação"));
        figuraStatus = azul ? ImageEncerradoAzul : ImageEncerradoAmarelo;
        dica = tr("Cotação encerrada");
    } else {
        c.btnEncerrarCotacao->setIcon(Image1->pixmap());
        c.btnEncerrarCotacao->setText(tr("Encerrar Cotação"));
        if (q.field(QStringLiteral("ENCERRADA_WEB")).asFloat() == 1) {
            figuraStatus = azul ? ImageEncerradoWebAzul : ImageEncerradoWebAmarelo;
            dica = tr("Fornecedor finalizou digitação");
        } else if (q.field(QStringLiteral("ENVIOU_PROPOSTA")).asFloat() == 1) {
            figuraStatus = azul ? ImageCotacaoAzul : ImageCotacaoAmarelo;
            dica = tr("Liberado para digitação de preços");
        }
    }
    c.imgFornecedor->setPixmap(figuraStatus ? figuraStatus->pixmap() : QPixmap());
    c.imgFornecedor->setToolTip(dica);
}

// Freight value only for freight paid by the buyer ("Destinatário").
void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    const bool destinatario = q.field(QStringLiteral("TIPO_FRETE")).asString() == QLatin1String("F");
    const bool encerrada = q.field(QStringLiteral("ENCERRADA")).asFloat() == 1;
    if (destinatario) {
        c.edtValorFrete->setEnabled(!encerrada);
        if (!encerrada)
            corDeFundo(c.edtValorFrete, corJanela());
        return;
    }
    if (editando(q))
        q.field(QStringLiteral("VALOR_FRETE")).setValue(0);
    c.edtValorFrete->setEnabled(false);
    corDeFundo(c.edtValorFrete, corMenu());
}

// ---------------------------------------------------------------------------
// States

bool TF_CotacaoCompraDetalhe::existeVencedor()
{
    const QVariant id = campoProcesso("ID_COTACAO_COMPRA");
    if (id.isNull())
        return false;
    Q_ExisteVencedor.close();
    Q_ExisteVencedor.param(QStringLiteral("id_cotacao_compra")).setValue(id);
    Q_ExisteVencedor.open();
    return Q_ExisteVencedor.field(0).asInteger() > 0;
}

void TF_CotacaoCompraDetalhe::aplicaEstadoProcesso()
{
    Q_ExisteOrdemCompra.close();
    Q_ExisteOrdemCompra.param(QStringLiteral("ano_processo")).setValue(campoProcesso("ANO_PROCESSO"));
    Q_ExisteOrdemCompra.param(QStringLiteral("numero_processo")).setValue(campoProcesso("NUMERO_PROCESSO"));
    Q_ExisteOrdemCompra.open();
    if (!Q_ExisteOrdemCompra.isEmpty()) {
        aplicaEstado(Estado::CompraFechada);
        return;
    }
    for (auto &[n, coluna] : m_colunas)
        coluna->PanelFornecedorBotoes->setEnabled(true);
    DBCkB_Redespacho->setEnabled(true);
    gbOrdensCompras->hide();
    HabilitaDesabilitaBotaoVencedor();
    aplicaEstado(existeVencedor() ? Estado::VencedoresApurados : Estado::ColetandoPrecos);
}

void TF_CotacaoCompraDetalhe::aplicaEstado(Estado estado)
{
    m_estado = estado;
    const bool fechada = estado == Estado::CompraFechada;
    const bool vencedores = estado == Estado::VencedoresApurados;
    if (fechada) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{b_EnviarConvite, btnAdicionaFornecedor, b_vencedor,
                                              b_AdicionaSolicitacao, b_ExcluiSolicitacao, DBCkB_Redespacho})
            w->setEnabled(false);
        gbOrdensCompras->show();
    } else {
        b_EnviarConvite->setEnabled(!vencedores);
        btnAdicionaFornecedor->setEnabled(!vencedores);
        if (vencedores)
            b_vencedor->setEnabled(true);
    }
    b_FecharCotacao->setEnabled(fechada || vencedores);
    for (auto &[n, coluna] : m_colunas) {
        if (fechada)
            coluna->PanelFornecedorBotoes->setEnabled(false);
        coluna->btnVencedor->setEnabled(vencedores);
        coluna->btnAlteraVencedor->setEnabled(vencedores);
        coluna->btnEncerrarCotacao->setEnabled(!fechada && !vencedores);
    }
    textoEstado();
}

void TF_CotacaoCompraDetalhe::textoEstado()
{
    b_vencedor->setText(m_estado == Estado::ColetandoPrecos ? tr("&Obter Vencedor") : tr("Limpar Venced&or"));
    b_FecharCotacao->setText(m_estado == Estado::CompraFechada ? tr("&Reabrir Compra")
                                                               : tr("&Fechar Compra"));
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    int participantes = 0, encerrados = 0;
    for (auto &[n, coluna] : m_colunas) {
        if (!coluna->temParticipante())
            continue;
        ++participantes;
        if (coluna->Q_Fornecedor.field(QStringLiteral("ENCERRADA")).asFloat() == 1)
            ++encerrados;
    }
    const bool todosEncerrados = participantes > 0 && encerrados == participantes;
    b_vencedor->setEnabled(todosEncerrados);
    b_AdicionaSolicitacao->setEnabled(!todosEncerrados);
    b_ExcluiSolicitacao->setEnabled(!todosEncerrados);
}

// ---------------------------------------------------------------------------
// Operations other parts of the screen use

ParticipantColumn *TF_CotacaoCompraDetalhe::ColunaFornecedor(int n) const
{
    const auto i = m_colunas.find(n);
    return i == m_colunas.end() ? nullptr : i->second;
}

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &ANome) const
{
    return findChild<QObject *>(ANome);
}

db::Query *TF_CotacaoCompraDetalhe::BuscaQueryFornecedor(const QString &ANome) const
{
    bool ok = false;
    const int n = SufixoNomeComponente(ANome).mid(1).toInt(&ok);
    ParticipantColumn *c = ok ? ColunaFornecedor(n) : nullptr;
    if (!c)
        return nullptr;
    for (db::Query *q : {&c->Q_Fornecedor, &c->Q_PrazoPagamento})
        if (q->name.compare(ANome, Qt::CaseInsensitive) == 0)
            return q;
    return nullptr;
}

QString TF_CotacaoCompraDetalhe::SufixoNomeComponente(const QString &ANome)
{
    const qsizetype i = ANome.lastIndexOf(QLatin1Char('_'));
    return i < 0 ? ANome : ANome.mid(i);
}

void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    if (Q_Material.active() && editando(Q_Material))
        Q_Material.post();
}

void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int AIndiceFornecedor)
{
    for (auto &[n, coluna] : m_colunas)
        if ((AIndiceFornecedor == 0 || AIndiceFornecedor == n) && coluna->Q_Fornecedor.active() &&
            editando(coluna->Q_Fornecedor))
            coluna->Q_Fornecedor.post();
}

void TF_CotacaoCompraDetalhe::AtualizaGrades()
{
    cxGridDBTableView5->viewport()->update();
    cxGrid5DBTableView1->viewport()->update();
    for (auto &[n, coluna] : m_colunas)
        coluna->cxGridFor->viewport()->update();
}

void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    TF_Loading loading;
    loading.ExecutaLoading(this, tr("Carregando dados. Por favor aguarde..."), 170, Qt::black);
    // Participants another user added meanwhile get their columns too.
    const int total = TotalFornecedores();
    for (int n = 1; n <= total; ++n)
        if (!m_colunas.count(n)) {
            CriaColunaFornecedor(n);
            preencheComboProposta(*m_colunas[n]);
        }
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    AtualizaGrades();
}

int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(double codigoFornecedor)
{
    if (codigoFornecedor <= 0)
        return -1;
    db::Params p;
    p[QStringLiteral("codigo_fornecedor")].setAsFloat(codigoFornecedor);
    return Database1()
        .scalar(QStringLiteral("SELECT COALESCE(velta_mat.homologacao_brc_vigente(:codigo_fornecedor), 0)"),
                p)
        .toInt();
}

void TF_CotacaoCompraDetalhe::moveColuna(QWidget *painel, int deslocamento)
{
    painel->move(painel->x() + deslocamento, painel->y());
    Painel = painel;
}

// ---------------------------------------------------------------------------
// Closing

void TF_CotacaoCompraDetalhe::closeEvent(QCloseEvent *event)
{
    TF_DetailGrid2::closeEvent(event);
    if (!event->isAccepted())
        return;
    escondeHint();
    HintTimer->stop();
    velta::runGuarded(this, [this] { gravaPendentesAoFechar(); });
    velta::runGuarded(this, [this] { m_lista.AtualizaLista(); });
}

// Typed prices and terms are kept unless a winner locks the quotation.
void TF_CotacaoCompraDetalhe::gravaPendentesAoFechar()
{
    const bool materialPendente = Q_Material.active() && editando(Q_Material);
    bool fornecedorPendente = false;
    for (auto &[n, coluna] : m_colunas)
        fornecedorPendente =
            fornecedorPendente || (coluna->Q_Fornecedor.active() && editando(coluna->Q_Fornecedor));
    if ((!materialPendente && !fornecedorPendente) || existeVencedor())
        return;
    if (materialPendente)
        velta::runGuarded(this, [this] { Q_Material.post(); });
    for (auto &[n, coluna] : m_colunas) {
        db::Query &q = coluna->Q_Fornecedor;
        if (q.active() && editando(q))
            velta::runGuarded(this, [&q] { q.post(); });
    }
}

// ---------------------------------------------------------------------------
// Keyboard, hints, layout

// The material grid or a participant grid of this screen that holds w (or its cell editor).
ui::DataGrid *TF_CotacaoCompraDetalhe::gradeDe(QWidget *w) const
{
    for (; w && w != this; w = w->parentWidget())
        if (auto *grade = qobject_cast<ui::DataGrid *>(w))
            return grade->query() == &Q_Material && grade != cxGrid5DBTableView1 ? grade : nullptr;
    return nullptr;
}

// Leaving a grid saves the row being typed, unless winners lock the quotation.
void TF_CotacaoCompraDetalhe::saidaDaGrade()
{
    if (Q_Material.active() && editando(Q_Material) && !existeVencedor())
        Q_Material.post();
}

FormBase::EnterAction TF_CotacaoCompraDetalhe::enterAction(ControlKind kind) const
{
    // The comparison grids move to the next cell themselves.
    if (kind == ControlKind::DevExpressGrid)
        return EnterAction::PassThrough;
    return TF_DetailGrid2::enterAction(kind);
}

QString TF_CotacaoCompraDetalhe::textoHintMaterial(int linha)
{
    const bool doMaterial = cxGridDBTableView5->currentIndex().column() == 0;
    QString codigo, nome, solicitante;
    if (doMaterial) {
        const QVariant material = Q_Material.valueAt(linha, m_materialCodigo);
        codigo = material.isNull() ? QString() : QString::number(material.toDouble(), 'f', 0);
        nome = Q_Material.valueAt(linha, m_materialNome).toString();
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
        q.param(QStringLiteral("ano_processo")).setValue(campoProcesso("ANO_PROCESSO"));
        q.param(QStringLiteral("numero_processo")).setValue(campoProcesso("NUMERO_PROCESSO"));
        q.param(QStringLiteral("codigo_material")).setValue(material);
        q.open();
        solicitante = q.isEmpty() ? QString() : q.field(0).asString();
        q.close();
    }
    // The brand requested for the material under the mouse.
    const QString marca = Q_Material.valueAt(linha, m_materialMarca).toString();
    return tr("Código: ") + codigo + QLatin1Char('\n') + tr("Descrição: ") + nome + QStringLiteral("\n\n") +
           tr("Solicitante: ") + solicitante + QLatin1Char('\n') + tr("Marca Solicitada: ") + marca;
}

// The distance of a unit price to the ideal value of its row.
QString TF_CotacaoCompraDetalhe::textoHintUnitario(int posicao, int linha, int coluna)
{
    ParticipantColumn *c = ColunaFornecedor(posicao);
    if (!c || coluna != c->colunaGrade(QStringLiteral("cxGridFor_%1VALOR_UNITARIO_%1").arg(posicao)) ||
        posicao >= int(m_indices.size()) || m_indices[size_t(posicao)].percentual < 0)
        return {};
    const QVariant distancia = Q_Material.valueAt(linha, m_indices[size_t(posicao)].percentual);
    if (distancia.isNull())
        return {};
    const double d = distancia.toDouble();
    if (d == 0)
        return tr("Valor Ideal");
    return ui::formatNumber(std::abs(d), QStringLiteral(",0.00")) + QLatin1Char('%') +
           (d < 0 ? tr(" menor que o ideal") : tr(" maior que o ideal"));
}

void TF_CotacaoCompraDetalhe::mostraHint(QWidget *viewport, const QPoint &ponto)
{
    auto *grade = qobject_cast<ui::DataGrid *>(viewport->parentWidget());
    if (!grade || FConsultandoMaterial || !Q_Material.active())
        return;
    const QModelIndex celula = grade->indexAt(ponto);
    if (!celula.isValid()) {
        HintTimer->stop();
        escondeHint();
        return;
    }
    if (FHintDisplayed && celula == FGridRecord && FItem == grade)
        return;
    escondeHint();
    HintTimer->stop();
    FGridRecord = celula;
    FItem = grade;
    QString texto;
    if (grade == cxGridDBTableView5) {
        texto = textoHintMaterial(celula.row());
    } else {
        bool ok = false;
        const int n = SufixoNomeComponente(grade->objectName()).mid(1).toInt(&ok);
        if (ok)
            texto = textoHintUnitario(n, celula.row(), celula.column());
    }
    if (texto.isEmpty())
        return;
    QToolTip::showText(viewport->mapToGlobal(ponto), texto, viewport);
    FHintDisplayed = true;
    HintTimer->start();
}

void TF_CotacaoCompraDetalhe::escondeHint()
{
    if (FHintDisplayed)
        QToolTip::hideText();
    FHintDisplayed = false;
}

// The grids' viewports report the mouse for the hint; the participant area
// its size.
void TF_CotacaoCompraDetalhe::observa(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::Resize && watched == ScrollBox1->viewport()) {
        posicionaColunas();
    } else if (tipo == QEvent::Leave) {
        HintTimer->stop();
        escondeHint();
    } else if (tipo == QEvent::MouseMove || tipo == QEvent::MouseButtonRelease) {
        auto *viewport = static_cast<QWidget *>(watched);
        const QPoint ponto = static_cast<QMouseEvent *>(event)->position().toPoint();
        velta::runGuarded(this, [&] { mostraHint(viewport, ponto); });
    }
}

// ---------------------------------------------------------------------------
// Texts

void TF_CotacaoCompraDetalhe::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    traduz();
    for (auto &[n, coluna] : m_colunas) {
        coluna->retranslateUi();
        const int escolha = coluna->ComboProposta->currentIndex();
        preencheComboProposta(*coluna);
        coluna->ComboProposta->setCurrentIndex(escolha);
        textoEncerrar(*coluna);
    }
}

void TF_CotacaoCompraDetalhe::traduz()
{
    setWindowTitle(tr("Detalhes Compra de Suprimentos"));
    B_Localiza->setText(tr("Localiza"));
    B_Localiza->setToolTip(tr("Atualiza Tela"));
    b_EnviarConvite->setText(tr("Enviar Convites"));
    b_EnviarConvite->setToolTip(tr("Enviar convites da orden de compra "));
    textoEstado();

    lblProcesso->setText(tr("Processo Compra"));
    lblDescricao->setText(tr("Descrição"));
    lblLocal->setText(tr("Local Entrega"));
    lblAbertura->setText(tr("Data Abertura"));
    DBCkB_Redespacho->setText(tr("Redespacho"));
    lblDestino->setText(tr("Destino"));
    DBCkB_Contrato->setText(tr("Contrato"));
    gbOrdensCompras->setTitle(tr(" Ordens de Compras "));
    SpeedButton3->setToolTip(tr("Inicio dos Fornecedores"));
    SpeedButton2->setToolTip(tr("Final dos Fornecedores"));
    b_AdicionaSolicitacao->setToolTip(tr("Incluir Solicitação"));
    b_ExcluiSolicitacao->setToolTip(tr("Excluir Solicitação"));
    btnAdicionaFornecedor->setToolTip(tr("Incluir Participante"));
    for (auto [figuraStatus, dica] :
         {std::pair{ImageCotacaoAzul, QT_TR_NOOP("Liberado para digitação de preços")},
          std::pair{ImageCotacaoAmarelo, QT_TR_NOOP("Liberado para digitação de preços")},
          std::pair{ImageEncerradoAzul, QT_TR_NOOP("Cotação encerrada")},
          std::pair{ImageEncerradoAmarelo, QT_TR_NOOP("Cotação encerrada")},
          std::pair{ImageEncerradoWebAzul, QT_TR_NOOP("Fornecedor finalizou digitação")},
          std::pair{ImageEncerradoWebAmarelo, QT_TR_NOOP("Fornecedor finalizou digitação")}})
        figuraStatus->setToolTip(tr(dica));

    for (size_t i = 0; i < colunas::Termos.size(); ++i)
        if (colunas::Termos[i].rotulo)
            if (auto *l = pnlRotulos->findChild<QLabel *>(QStringLiteral("lblTermo%1").arg(i)))
                l->setText(tr(colunas::Termos[i].rotulo));
    if (auto *l = pnlRotulos->findChild<QLabel *>(QStringLiteral("lblFormatoEnvio")))
        l->setText(tr(colunas::RotuloFormatoEnvio));

    std::vector<ui::Column> materiais(5);
    materiais[0].field = QStringLiteral("NOME_MATERIAL");
    materiais[0].caption = tr("Material");
    materiais[1].field = QStringLiteral("QUANTIDADE_SOLICITACAO");
    materiais[1].caption = tr("Qtde");
    materiais[1].width = 60;
    materiais[2].field = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    materiais[2].caption = tr("Und");
    materiais[2].width = 38;
    materiais[3].field = QStringLiteral("CODIGO_MATERIAL"); // painted as a button
    materiais[3].caption = QStringLiteral(" ");
    materiais[3].width = 22;
    materiais[4].field = QStringLiteral("CODIGO_MATERIAL");
    materiais[4].visible = false;
    cxGridDBTableView5->setDataSet(&Q_Material, std::move(materiais));
    cxGridDBTableView5->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    std::vector<ui::Column> ideal(1);
    ideal[0].field = QStringLiteral("MENOR_VALOR");
    ideal[0].caption = tr("Valor Ideal");
    ideal[0].footer = ui::Footer::Sum;
    cxGrid5DBTableView1->setDataSet(&Q_Material, std::move(ideal));
}
