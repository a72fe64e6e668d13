// The request for proposal sent to one participant: Q_Proposta (one row per
// material the participant is asked to quote) and its two layouts, the
// printed one (ppReport1, with a running "SEQ" column) and the one attached
// to e-mails (ppReportMail). Both show empty boxes the supplier fills in.
#pragma once

#include "db/query.h"
#include "report/querysource.h"
#include "report/report.h"

#include <QCoreApplication>
#include <QImage>

#include <optional>

class QWidget;

class TRelatorioProposta {
    Q_DECLARE_TR_FUNCTIONS(TRelatorioProposta)
public:
    TRelatorioProposta();
    TRelatorioProposta(const TRelatorioProposta &) = delete;
    TRelatorioProposta &operator=(const TRelatorioProposta &) = delete;

    db::Query Q_Proposta;
    report::Report ppReport1;
    report::Report ppReportMail;

    // Opens Q_Proposta for the participant. The company's country decides
    // the wording of the address lines (Spanish for 5860).
    void Abre(double idCotacaoCompraFornecedor);

    // The printed layout in the preview, from which the user prints.
    void Visualiza(QWidget *parent);
    // The e-mail layout written as a PDF file.
    void GravaPdf(const QString &caminho);

    // Address wording, by the company's country code.
    struct Rotulos {
        QString enderecoEntrega, bairro, cep, cnpj, ie;
        bool cepNaCidade;
    };
    static Rotulos rotulosDoPais(int codigoPais);

private:
    void monta(report::Report &r, bool email);
    QString campo(const char *nome) const;
    QString linhaCidade(const char *cidade, const char *uf, const char *cep) const;

    report::QueryDataSource m_fonte;
    Rotulos m_rotulos;
    std::optional<QImage> m_logotipo;
};
