// The printed purchase order ("Ordem de Compra"), on paper or as the PDF of
// its e-mail: Q_Relatorio (one row per approved item of the orders of a key
// list), one page group per order with its instalments, the requests behind
// each item, the totals, the purchase conditions and the approval block.
#pragma once

#include "db/query.h"
#include "report/querysource.h"
#include "report/report.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>
#include <optional>

class QIODevice;

class TRelatorioOrdemCompra {
    Q_DECLARE_TR_FUNCTIONS(TRelatorioOrdemCompra)
public:
    TRelatorioOrdemCompra();
    TRelatorioOrdemCompra(const TRelatorioOrdemCompra &) = delete;
    TRelatorioOrdemCompra &operator=(const TRelatorioOrdemCompra &) = delete;

    // Key lists of the sending dialog: the orders to print, those to e-mail.
    static constexpr int ChaveImpressas = 1;
    static constexpr int ChaveEmail = 2;

    db::Query Q_Relatorio;
    db::Query Q_Solicitacao;
    db::Query Q_PagamentoCompra;
    db::Query Q_CondicaoFE;
    db::Query Q_CondicaoF;
    report::Report ppReport1;

    // Opens Q_Relatorio for the orders of key list `chave` of the year,
    // only order `numero` unless it is 0, and the conditions of its first row.
    void Abre(int chave, double numero, double ano);
    bool temLinhas() const;

    // The instalment column: 'D' prints due dates ("Data Vencimento"),
    // anything else the term's days ("Dias Vencimento").
    void ColunaParcelas(const QString &imprimePrazoPgtoOc);
    // The parameter of the first row (empty without rows).
    QString ImprimePrazoPgtoOc() const;

    // Writes the report as PDF; returns its pages.
    int GravaPdf(QIODevice &destino);

    // Called with each order whose page header is printed while `coletando`
    // is on (printing or exporting, never the preview's drawing).
    std::function<void(double ano, double numero)> ordemImpressa;
    bool coletando = false;

    // Address wording by the company's country code (Spanish for 5860).
    struct Rotulos {
        QString enderecoEntrega, bairroEntrega, cnpj;
    };
    static Rotulos rotulosDoPais(int codigoPais);
    // The CNPJ digits through the configured mask ("99.999.999/9999-99");
    // digits that do not fill the mask are shown as they are.
    static QString aplicaMascara(const QString &digitos, const QString &mascara);

private:
    void monta();
    QString campo(const char *nome) const;
    QString campoDe(const db::Query &q, const char *nome) const;
    void Q_RelatorioAfterOpen();

    report::QueryDataSource m_fonte;
    report::QueryDataSource m_fonteSolicitacao;
    report::QueryDataSource m_fontePagamento;
    report::QueryDataSource m_fonteCondicaoFE;
    report::QueryDataSource m_fonteCondicaoF;
    report::Section *m_condicoes = nullptr;
    report::Section *m_solicitacoes = nullptr;
    report::TextItem *m_tituloParcela = nullptr;
    report::TextItem *m_campoParcela = nullptr;
    Rotulos m_rotulos;
    QString m_mascaraCnpj;
    bool m_contaContabil = false;
    std::optional<std::optional<QImage>> m_logotipo; // read once per report
};
