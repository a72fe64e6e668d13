// The process list as the detail screen sees it: the process row it edits
// (the list's Q_Maintable, here on one process at a time), the chosen
// company's name and the list's refresh. Opening a process runs the real
// screen modally; the check runs once the screen has loaded.
#pragma once

#include "purchasing/quotation/LinkCotacaoWeb.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "library/U_VELTA.h"
#include "support/ScreenReady.h"

#include <QApplication>
#include <QtTest>

#include <functional>

class ListaTeste : public TF_CotacaoCompraDetalhe::Lista {
public:
    db::Query Q_Maintable{Database1()};
    db::UpdateSql Upd_Maintable{Database1()};
    int atualizacoes = 0;
    QString empresa = QStringLiteral("Metalúrgica Rio Negro S.A.");

    ListaTeste()
    {
        Q_Maintable.name = QStringLiteral("Q_Maintable");
        Q_Maintable.setSql(QStringLiteral(
            "SELECT P.ano_processo, P.numero_processo, P.data_abertura, P.descricao, P.codigo_empresa,\n"
            "       P.sequencial_local_entrega, P.redespacho, P.situacao, C.id_cotacao_compra,\n"
            "       P.ano_processo || '/' || P.numero_processo AS processo_compra, LE.descricao_local,\n"
            "       0 AS contrato,\n"
            "       replace(pkg_cotacao_compra.concatena_pendencias_oc(P.ano_processo, P.numero_processo),\n"
            "               '; ', chr(13)) AS ordem_compra_enter\n"
            "  FROM velta_mat.processo_compra P\n"
            "  JOIN velta_mat.cotacao_compra C ON C.ano_processo = P.ano_processo\n"
            "                                 AND C.numero_processo = P.numero_processo\n"
            "  LEFT JOIN velta_mat.local_entrega LE ON LE.sequencial_local_entrega = "
            "P.sequencial_local_entrega\n"
            " WHERE P.numero_processo = :numero_processo"));
        Q_Maintable.cachedUpdates = true;
        Upd_Maintable.modifySql = QStringLiteral(
            "UPDATE velta_mat.processo_compra SET descricao = :descricao,"
            " sequencial_local_entrega = :sequencial_local_entrega, redespacho = :redespacho"
            " WHERE ano_processo = :OLD_ano_processo AND numero_processo = :OLD_numero_processo");
        Q_Maintable.setUpdateObject(&Upd_Maintable);
    }

    void posiciona(int numero)
    {
        Q_Maintable.close();
        Q_Maintable.param(QStringLiteral("numero_processo")).setAsInteger(numero);
        Q_Maintable.open();
    }

    QString RazaoSocialEmpresa() const override { return empresa; }
    void AtualizaLista() override
    {
        ++atualizacoes;
        Q_Maintable.close();
        Q_Maintable.open();
    }
    // As the list builds it: the token service and the portal of the process's company.
    detail::LinkWeb LinkWebFornecedor(const QString &id) override
    {
        db::Params p;
        p[QStringLiteral("codigo_empresa")].setValue(Q_Maintable.field(QStringLiteral("CODIGO_EMPRESA")).value());
        const auto parametro = [&](const char *coluna) {
            return Database1()
                .scalar(QStringLiteral("SELECT %1 FROM velta_mat.parametro_materiais"
                                       " WHERE codigo_empresa = :codigo_empresa")
                            .arg(QLatin1String(coluna)),
                        p)
                .toString();
        };
        const QString token = velta::TokenParticipante(parametro("url_criptografia_cotacao"), id);
        return {parametro("url_processo_web") + token, token};
    }
};

// Runs `abre` (which shows the screen modally), runs the check on the loaded
// screen and closes it. False when the screen never became ready.
inline bool naTela(TF_CotacaoCompraDetalhe &tela, const std::function<void()> &abre,
                   const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
{
    return testsupport::whenReady(tela, abre, [&] {
        QApplication::setActiveWindow(&tela);
        verifica(tela);
    });
}

// Opens the process in the screen as "&Altera" does.
inline bool abreProcesso(TF_CotacaoCompraDetalhe &tela, ListaTeste &lista, int numero,
                         const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
{
    lista.posiciona(numero);
    return naTela(tela, [&] { tela.AlteraRegistro(lista.Q_Maintable); }, verifica);
}
