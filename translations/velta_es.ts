<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>DetailGridBase</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>EntryGridBase</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>FormBase</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>GraficoConsumo</name>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Estoque atual</source>
        <translation>Stock actual</translation>
    </message>
    <message>
        <source>Estoque mínimo</source>
        <translation>Stock mínimo</translation>
    </message>
</context>
<context>
    <name>ImportaProposta</name>
    <message>
        <source>Disp.</source>
        <translation>Disp.</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Acresc</source>
        <translation>Recargo</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Desc.</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Plazo de Entrega</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Importar Proposta</source>
        <translation>Importar Propuesta</translation>
    </message>
    <message>
        <source>Planilha do Excel (*.xlsx)</source>
        <translation>Hoja de cálculo de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Esta planilha é a proposta de outro participante ou de outro processo de compra (processo %1). Escolha a planilha devolvida por este participante.</source>
        <translation>Esta hoja de cálculo es la propuesta de otro participante o de otro proceso de compra (proceso %1). Elija la hoja devuelta por este participante.</translation>
    </message>
    <message>
        <source>Linha %1: o material %2 não faz parte deste processo.</source>
        <translation>Línea %1: el material %2 no forma parte de este proceso.</translation>
    </message>
    <message>
        <source>Linha %1: a unidade "%2" não é a unidade em que o participante cota o material (%3).</source>
        <translation>Línea %1: la unidad "%2" no es la unidad en que el participante cotiza el material (%3).</translation>
    </message>
    <message>
        <source>A planilha não pode ser importada:</source>
        <translation>La hoja de cálculo no puede ser importada:</translation>
    </message>
    <message>
        <source>A planilha não altera nenhum valor da proposta.</source>
        <translation>La hoja de cálculo no modifica ningún valor de la propuesta.</translation>
    </message>
    <message>
        <source>A planilha altera estes valores da proposta. Deseja importá-los?</source>
        <translation>La hoja de cálculo modifica estos valores de la propuesta. ¿Desea importarlos?</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Novo</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Importar</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A cotação deste participante está encerrada; desfaça o encerramento para importar a proposta.</source>
        <translation>La cotización de este participante está cerrada; deshaga el cierre para importar la propuesta.</translation>
    </message>
</context>
<context>
    <name>ParticipantColumn</name>
    <message>
        <source>Disp.</source>
        <translation>Disp.</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Acresc</source>
        <translation>Recargo</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Desc.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Excluir Participante</source>
        <translation>Excluir Participante</translation>
    </message>
    <message>
        <source>Cadastrar Condições de Pagamento</source>
        <translation>Registrar Condiciones de Pago</translation>
    </message>
    <message>
        <source>Alterar Observações</source>
        <translation>Modificar Observaciones</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>A Retirar</source>
        <translation>A Retirar</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Adjunto</translation>
    </message>
    <message>
        <source>Existem Créditos...</source>
        <translation>Existen Créditos...</translation>
    </message>
    <message>
        <source>Adicionar Vencedor</source>
        <translation>Agregar Ganador</translation>
    </message>
    <message>
        <source>Alterar Vencedor</source>
        <translation>Cambiar Ganador</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>PesquisaPorColuna</name>
    <message>
        <source>"%1" não é um número.</source>
        <translation>"%1" no es un número.</translation>
    </message>
</context>
<context>
    <name>PlanilhaProposta</name>
    <message>
        <source>SEQ</source>
        <translation>SEC</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCTO</translation>
    </message>
    <message>
        <source>QTDE SOLICITADA</source>
        <translation>CANT. SOLICITADA</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>QTDE OFERECIDA</source>
        <translation>CANT. OFRECIDA</translation>
    </message>
    <message>
        <source>VALOR UNITÁRIO</source>
        <translation>VALOR UNITARIO</translation>
    </message>
    <message>
        <source>TIPO IMPOSTO (% ou $)</source>
        <translation>TIPO IMPUESTO (% o $)</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>ACRÉSCIMO</source>
        <translation>RECARGO</translation>
    </message>
    <message>
        <source>DESCONTO</source>
        <translation>DESCUENTO</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>MARCA</translation>
    </message>
    <message>
        <source>PRAZO ENTREGA (DIAS)</source>
        <translation>PLAZO ENTREGA (DÍAS)</translation>
    </message>
    <message>
        <source>A planilha de proposta não pode ser importada:</source>
        <translation>La hoja de propuesta no puede ser importada:</translation>
    </message>
    <message>
        <source>Processo Compra:</source>
        <translation>Proceso Compra:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>Data Entrega:</source>
        <translation>Fecha Entrega:</translation>
    </message>
    <message>
        <source>Preencha as células em destaque e devolva este arquivo, sem mudar o nome das planilhas nem a ordem das linhas.</source>
        <translation>Complete las celdas destacadas y devuelva este archivo, sin cambiar el nombre de las hojas ni el orden de las filas.</translation>
    </message>
    <message>
        <source>O arquivo não é uma planilha do Excel (.xlsx) que possa ser lida.</source>
        <translation>El archivo no es una hoja de Excel (.xlsx) que pueda leerse.</translation>
    </message>
    <message>
        <source>O arquivo não é uma planilha de proposta gerada por este sistema.</source>
        <translation>El archivo no es una hoja de propuesta generada por este sistema.</translation>
    </message>
    <message>
        <source>A planilha de proposta foi gerada por outra versão do sistema.</source>
        <translation>La hoja de propuesta fue generada por otra versión del sistema.</translation>
    </message>
    <message>
        <source>A planilha de proposta não tem a tabela de materiais.</source>
        <translation>La hoja de propuesta no tiene la tabla de materiales.</translation>
    </message>
    <message>
        <source>Linha %1, coluna %2</source>
        <translation>Fila %1, columna %2</translation>
    </message>
    <message>
        <source>%1: "%2" não é um número.</source>
        <translation>%1: "%2" no es un número.</translation>
    </message>
    <message>
        <source>%1: o valor não pode ser negativo.</source>
        <translation>%1: el valor no puede ser negativo.</translation>
    </message>
    <message>
        <source>Linha %1: a identificação do item foi alterada.</source>
        <translation>Fila %1: la identificación del ítem fue alterada.</translation>
    </message>
    <message>
        <source>%1: tipo de imposto "%2" inválido. Os valores permitidos são "%" e "$".</source>
        <translation>%1: tipo de impuesto "%2" inválido. Los valores permitidos son "%" y "$".</translation>
    </message>
    <message>
        <source>A planilha não tem nenhum material.</source>
        <translation>La hoja no tiene ningún material.</translation>
    </message>
    <message>
        <source>%1: "%2" pode ser lido de duas formas (milhar ou casas decimais); digite-o sem separador de milhar ou com outra quantidade de casas decimais.</source>
        <translation>%1: "%2" puede leerse de dos formas (miles o decimales); escríbalo sin separador de miles o con otra cantidad de decimales.</translation>
    </message>
    <message numerus="yes">
        <source>... e mais %n problema(s).</source>
        <translation><numerusform>... y %n problema(s) más.</numerusform>
            <numerusform>... y %n problema(s) más.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>Não foi possível criar a pasta temporária: %1</source>
        <translation>No fue posible crear la carpeta temporal: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>RelatorioBase</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_CondicaoPagamentoCompra</name>
    <message>
        <source>Globais</source>
        <translation>Globales</translation>
    </message>
    <message>
        <source>Condições Pagamento</source>
        <translation>Condiciones de Pago</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Desconto(%)</source>
        <translation>Descuento(%)</translation>
    </message>
</context>
<context>
    <name>TF_CondicaoPagamentoCompraDetalhe</name>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Proveedor está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Fornecedor inexistente ou inativo!</source>
        <translation>¡Proveedor inexistente o inactivo!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Atenção! Forma de Pagamento não cadatrada!</source>
        <translation>¡Atención! ¡Forma de Pago no registrada!</translation>
    </message>
    <message>
        <source>Atenção! Não é permitido selecionar Gerar Adiantamento em Condição de Pagamento diferente de à vista</source>
        <translation>¡Atención! No está permitido seleccionar Generar Anticipo en una Condición de Pago diferente de al contado</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Soma do percentual das parcelas não atingiu 100%</source>
        <translation>La suma del porcentaje de las cuotas no alcanzó el 100%</translation>
    </message>
    <message>
        <source>Detalhes Condição Pagamento</source>
        <translation>Detalles Condición de Pago</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Cuotas</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Incluye Ítems del Pedido</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Excluye Ítems del Pedido</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Gerar Adiantamento</source>
        <translation>Generar Anticipo</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Porcentaje</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Compra de Suministros</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>En&amp;viar O.C.</source>
        <translation>En&amp;viar O.C.</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra do processo selecionado</source>
        <translation>Enviar la(s) orden(es) de compra del proceso seleccionado</translation>
    </message>
    <message>
        <source>Histórico Prorrogação</source>
        <translation>Historial de Prórroga</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Redespacho</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Cotações</source>
        <translation>Cotizaciones</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Lugar de Entrega</translation>
    </message>
    <message>
        <source>Orden(s) Compra</source>
        <translation>Orden(es) de Compra</translation>
    </message>
    <message>
        <source>Histórico de Prorrogação do processo selecionado</source>
        <translation>Historial de Prórroga del proceso seleccionado</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Liberado Aprovação</source>
        <translation>Liberado Aprobación</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>Aguardando Recebimento</source>
        <translation>Esperando Recepción</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de Baja</translation>
    </message>
    <message>
        <source>Enviar O.C.</source>
        <translation>Enviar O.C.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalhe</name>
    <message>
        <source>Local Entrega</source>
        <translation>Lugar de Entrega</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Plazo de Entrega</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Plazo de Pago</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Frete por Conta</source>
        <translation>Flete por Cuenta de</translation>
    </message>
    <message>
        <source>Valor Frete</source>
        <translation>Valor del Flete</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Acréscimo</source>
        <translation>Recargo</translation>
    </message>
    <message>
        <source>Formato Envio</source>
        <translation>Formato de Envío</translation>
    </message>
    <message>
        <source>Impresso</source>
        <translation>Impreso</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Carregando dados. Por favor aguarde...</source>
        <translation>Cargando datos. Por favor espere...</translation>
    </message>
    <message>
        <source>Desfazer Encerramento Cotação</source>
        <translation>Deshacer Cierre de Cotización</translation>
    </message>
    <message>
        <source>Cotação encerrada</source>
        <translation>Cotización cerrada</translation>
    </message>
    <message>
        <source>Encerrar Cotação</source>
        <translation>Cerrar Cotización</translation>
    </message>
    <message>
        <source>Fornecedor finalizou digitação</source>
        <translation>Proveedor finalizó la digitación</translation>
    </message>
    <message>
        <source>Liberado para digitação de preços</source>
        <translation>Liberado para digitar precios</translation>
    </message>
    <message>
        <source>Código: </source>
        <translation>Código: </translation>
    </message>
    <message>
        <source>Descrição: </source>
        <translation>Descripción: </translation>
    </message>
    <message>
        <source>Solicitante: </source>
        <translation>Solicitante: </translation>
    </message>
    <message>
        <source>Marca Solicitada: </source>
        <translation>Marca Solicitada: </translation>
    </message>
    <message>
        <source>Valor Ideal</source>
        <translation>Valor Ideal</translation>
    </message>
    <message>
        <source> menor que o ideal</source>
        <translation> menor que el ideal</translation>
    </message>
    <message>
        <source> maior que o ideal</source>
        <translation> mayor que el ideal</translation>
    </message>
    <message>
        <source>Detalhes Compra de Suprimentos</source>
        <translation>Detalles Compra de Suministros</translation>
    </message>
    <message>
        <source>Localiza</source>
        <translation>Localiza</translation>
    </message>
    <message>
        <source>Atualiza Tela</source>
        <translation>Actualiza Pantalla</translation>
    </message>
    <message>
        <source>Enviar Convites</source>
        <translation>Enviar Invitaciones</translation>
    </message>
    <message>
        <source>Enviar convites da orden de compra </source>
        <translation>Enviar invitaciones de la orden de compra </translation>
    </message>
    <message>
        <source>Processo Compra</source>
        <translation>Proceso de Compra</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Fecha de Apertura</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Redespacho</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source> Ordens de Compras </source>
        <translation> Órdenes de Compra </translation>
    </message>
    <message>
        <source>Inicio dos Fornecedores</source>
        <translation>Inicio de los Proveedores</translation>
    </message>
    <message>
        <source>Final dos Fornecedores</source>
        <translation>Final de los Proveedores</translation>
    </message>
    <message>
        <source>Incluir Solicitação</source>
        <translation>Incluir Solicitud</translation>
    </message>
    <message>
        <source>Excluir Solicitação</source>
        <translation>Excluir Solicitud</translation>
    </message>
    <message>
        <source>Incluir Participante</source>
        <translation>Incluir Participante</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Imprimir Proposta</source>
        <translation>Imprimir Propuesta</translation>
    </message>
    <message>
        <source>Imprimir a Proposta Compra</source>
        <translation>Imprimir la Propuesta de Compra</translation>
    </message>
    <message>
        <source>Enviar Proposta</source>
        <translation>Enviar Propuesta</translation>
    </message>
    <message>
        <source>Enviar por E-mail a Proposta Compra</source>
        <translation>Enviar por E-mail la Propuesta de Compra</translation>
    </message>
    <message>
        <source>Enviar Convite</source>
        <translation>Enviar Invitación</translation>
    </message>
    <message>
        <source>Enviar Convite por E-mail da Proposta Compra</source>
        <translation>Enviar Invitación por E-mail de la Propuesta de Compra</translation>
    </message>
    <message>
        <source>Deseja excluir o participante </source>
        <translation>¿Desea excluir al participante </translation>
    </message>
    <message>
        <source>Excluindo participante. Por favor aguarde...</source>
        <translation>Excluyendo participante. Por favor espere...</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).</source>
        <translation>ATENCIÓN: No existe(n) Proveedor(es) Seleccionado(s).</translation>
    </message>
    <message>
        <source>A proposta deste participante foi alterada por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>¡La propuesta de este participante fue modificada por otro usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>Prazo Pagamento não localizado para o Fornecedor!</source>
        <translation>¡Plazo de pago no encontrado para el Proveedor!</translation>
    </message>
    <message>
        <source>A Data de Validade deve ser maior ou igual a data atual! </source>
        <translation>¡La Fecha de Validez debe ser mayor o igual a la fecha actual! </translation>
    </message>
    <message>
        <source>Não é possível alterar os dados, a cotação está encerrada!</source>
        <translation>¡No es posible modificar los datos, la cotización está cerrada!</translation>
    </message>
    <message>
        <source>É necessário informar os Prazos! </source>
        <translation>¡Es necesario informar los Plazos! </translation>
    </message>
    <message>
        <source>Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>¡Cotización ya Deshecha por Otro Usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>É necessário digitar os valores dos materiais !</source>
        <translation>¡Es necesario digitar los valores de los materiales !</translation>
    </message>
    <message>
        <source>Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>¡Cotización ya cerrada por Otro Usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>O arquivo não foi encontrado!</source>
        <translation>¡El archivo no fue encontrado!</translation>
    </message>
    <message>
        <source>Erro ao Anexar o Arquivo. Por favor verifique.</source>
        <translation>Error al Adjuntar el Archivo. Por favor verifique.</translation>
    </message>
    <message>
        <source>O anexo "%1" é um programa e não será aberto.</source>
        <translation>El adjunto "%1" es un programa y no será abierto.</translation>
    </message>
    <message>
        <source>Tipo imposto inválido. Os valores permitidos são "%" e "$" !</source>
        <translation>Tipo de impuesto inválido. Los valores permitidos son "%" y "$" !</translation>
    </message>
    <message>
        <source>A unidade de medida informada não está cadastrada para o material </source>
        <translation>La unidad de medida informada no está registrada para el material </translation>
    </message>
    <message>
        <source>Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba Compras , grupo Conversão de Unidades!</source>
        <translation>Por favor informe una unidad válida o regístrela en el Registro de Materiales, pestaña Compras , grupo Conversión de Unidades!</translation>
    </message>
    <message>
        <source>Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!</source>
        <translation>No es posible modificar el valor del ítem, pues proviene de un contrato!</translation>
    </message>
    <message>
        <source>A proposta deste material foi alterada por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>La propuesta de este material fue modificada por otro usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>dias a contar da Data Emissão da O.C.</source>
        <translation>días contados desde la Fecha de Emisión de la O.C.</translation>
    </message>
    <message>
        <source>dias a contar da Data Aprovação da O.C.</source>
        <translation>días contados desde la Fecha de Aprobación de la O.C.</translation>
    </message>
    <message>
        <source>dias a contar da Data Envio da O.C.</source>
        <translation>días contados desde la Fecha de Envío de la O.C.</translation>
    </message>
    <message>
        <source>dias</source>
        <translation>días</translation>
    </message>
    <message>
        <source>O arquivo "%1" passa do limite de %2 MB para um anexo.</source>
        <translation>El archivo "%1" supera el límite de %2 MB para un adjunto.</translation>
    </message>
    <message>
        <source>A validade da proposta deste participante terminou em %1: a cotação continua encerrada e a alteração não foi gravada. Para alterar os prazos, desfaça o encerramento e informe uma nova Data de Validade.</source>
        <translation>La validez de la propuesta de este participante terminó el %1: la cotización sigue cerrada y el cambio no fue grabado. Para cambiar los plazos, deshaga el cierre e informe una nueva Fecha de Validez.</translation>
    </message>
    <message>
        <source>Todos os arquivos</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Deseja excluir o anexo %1 ?</source>
        <translation>¿Desea eliminar el adjunto %1?</translation>
    </message>
    <message>
        <source>Nenhum programa deste computador abriu o anexo "%1". Uma cópia dele está em %2</source>
        <translation>Ningún programa de esta computadora abrió el adjunto "%1". Una copia está en %2</translation>
    </message>
    <message>
        <source>Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>¡Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Ya existe(n) ítem(s) rastreado(s) y no está permitido insertar un ítem no rastreado. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Ya existe(n) ítem(s) no rastreado(s) y no está permitido insertar un ítem rastreado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Itens de Solicitações originados de Lote são agrupados e não poderão ser excluídos individualmente. Ao confirmar, todos os itens relacionadas ao Lote serão excluídos! Deseja continuar?</source>
        <translation>Los ítems de Solicitudes originados de Lote están agrupados y no podrán ser excluidos individualmente. Al confirmar, ¡todos los ítems relacionados con el Lote serán excluidos! ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Deseja excluir a solicitação?</source>
        <translation>¿Desea excluir la solicitud?</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Os participantes (</source>
        <translation>Los participantes (</translation>
    </message>
    <message>
        <source>) ainda não encerraram a cotação !</source>
        <translation>) todavía no cerraron la cotización !</translation>
    </message>
    <message>
        <source>Não é possível Fechar a Compra sem antes Apurar o Vencedor! </source>
        <translation>¡No es posible Cerrar la Compra sin antes Determinar el Ganador! </translation>
    </message>
    <message>
        <source>Esta Compra já foi reaberta por outro usuário! </source>
        <translation>¡Esta Compra ya fue reabierta por otro usuario! </translation>
    </message>
    <message>
        <source>Esta Compra já foi fechada por outro usuário! </source>
        <translation>¡Esta Compra ya fue cerrada por otro usuario! </translation>
    </message>
    <message>
        <source>Deseja fechar a compra?</source>
        <translation>¿Desea cerrar la compra?</translation>
    </message>
    <message>
        <source>Deseja reabrir a compra?</source>
        <translation>¿Desea reabrir la compra?</translation>
    </message>
    <message>
        <source>! Atenção! Não é possível fechar a compra sem os itens informados! </source>
        <translation>! ¡Atención! ¡No es posible cerrar la compra sin los ítems informados! </translation>
    </message>
    <message>
        <source>&amp;Obter Vencedor</source>
        <translation>&amp;Obtener Ganador</translation>
    </message>
    <message>
        <source>Limpar Venced&amp;or</source>
        <translation>Limpiar Ganad&amp;or</translation>
    </message>
    <message>
        <source>&amp;Reabrir Compra</source>
        <translation>&amp;Reabrir Compra</translation>
    </message>
    <message>
        <source>&amp;Fechar Compra</source>
        <translation>&amp;Cerrar Compra</translation>
    </message>
    <message>
        <source>Por que este vencedor?</source>
        <translation>¿Por qué este ganador?</translation>
    </message>
    <message>
        <source>Mostra como o servidor comparou as propostas do material selecionado</source>
        <translation>Muestra cómo el servidor comparó las propuestas del material seleccionado</translation>
    </message>
    <message>
        <source>O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! </source>
        <translation>¡La cancelación de la Determinación del Ganador ya fue hecha por otro usuario! </translation>
    </message>
    <message>
        <source>O Vencedor já foi apurado por outro usuário! </source>
        <translation>¡El Ganador ya fue determinado por otro usuario! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material </source>
        <translation>ATENCIÓN: No se informó valor en ninguna cotización para el material </translation>
    </message>
    <message>
        <source>ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 fornecedores participantes. Por favor, adicione mais participantes ao processo para prosseguir</source>
        <translation>ATENCIÓN. De acuerdo con el valor de las cotizaciones de este proceso serán necesarios %1 proveedores participantes. Por favor, agregue más participantes al proceso para continuar</translation>
    </message>
    <message>
        <source>ATENÇÃO. Não foi possível obter o Vendedor para o Material (</source>
        <translation>ATENCIÓN. No fue posible obtener el Ganador para el Material (</translation>
    </message>
    <message>
        <source>, não há fornecedor(es) informado(s) com homologação BRC Vigente.</source>
        <translation>, no hay proveedor(es) informado(s) con homologación BRC Vigente.</translation>
    </message>
    <message>
        <source>Deseja apurar o vencedor deste processo de compra ?</source>
        <translation>¿Desea determinar el ganador de este proceso de compra ?</translation>
    </message>
    <message>
        <source>Apurando o vencedor. Por favor aguarde...</source>
        <translation>Determinando el ganador. Por favor espere...</translation>
    </message>
    <message>
        <source>Deseja cancelar o processo de apuração do vencedor deste processo de compra ?</source>
        <translation>¿Desea cancelar la determinación del ganador de este proceso de compra ?</translation>
    </message>
    <message>
        <source>Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !</source>
        <translation>Este proveedor no podrá ser el ganador, ¡pues no se informaron sus valores !</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheCredito</name>
    <message>
        <source>Detalhes Créditos</source>
        <translation>Detalles Créditos</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do titulo</source>
        <translation>Mostrar detalles del título</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamento</name>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>OC</source>
        <translation>OC</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Tipo Frete</source>
        <translation>Tipo de Flete</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Plazo de Entrega</translation>
    </message>
    <message>
        <source>Data Emissão OC</source>
        <translation>Fecha Emisión OC</translation>
    </message>
    <message>
        <source>Previsão Entrega</source>
        <translation>Previsión Entrega</translation>
    </message>
    <message>
        <source>SubTotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Valor Frete (+)</source>
        <translation>Valor Flete (+)</translation>
    </message>
    <message>
        <source>Desconto (-)</source>
        <translation>Descuento (-)</translation>
    </message>
    <message>
        <source>Acréscimo (+)</source>
        <translation>Recargo (+)</translation>
    </message>
    <message>
        <source>IPI (+)</source>
        <translation>IPI (+)</translation>
    </message>
    <message>
        <source>ST (+)</source>
        <translation>ST (+)</translation>
    </message>
    <message>
        <source>ICMS (+)</source>
        <translation>ICMS (+)</translation>
    </message>
    <message>
        <source>Total Compra</source>
        <translation>Total Compra</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Fecha Pago</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Vlr. Unit.</source>
        <translation>Vlr. Unit.</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>%IPI</source>
        <translation>%IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Fechamento Cotação de Compra</source>
        <translation>Cierre Cotización de Compra</translation>
    </message>
    <message>
        <source>&amp;Desfazer Fechamento</source>
        <translation>&amp;Deshacer Cierre</translation>
    </message>
    <message>
        <source>Desfazer Fechamento</source>
        <translation>Deshacer Cierre</translation>
    </message>
    <message>
        <source>&amp;Enviar Aprovação</source>
        <translation>&amp;Enviar Aprobación</translation>
    </message>
    <message>
        <source>Enviar para Aprovação</source>
        <translation>Enviar para Aprobación</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Condición Pago</translation>
    </message>
    <message>
        <source>Itens Comprados</source>
        <translation>Ítems Comprados</translation>
    </message>
    <message>
        <source>Alterar Vencimentos</source>
        <translation>Modificar Vencimientos</translation>
    </message>
    <message>
        <source>Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. Por favor, verifique!</source>
        <translation>¡Atención! No existen Cuotas registradas para la Condición de Pago informada. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! Confirma?</source>
        <translation>¡Todas las Órdenes de Compra relacionadas con este proceso serán enviadas para aprobación! ¿Confirma?</translation>
    </message>
    <message>
        <source>Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da compra, total das parcelas (%2), total da compra (%3).</source>
        <translation>¡Atención! Orden de Compra (%1): los valores de las cuotas no coinciden con los de la compra, total de las cuotas (%2), total de la compra (%3).</translation>
    </message>
    <message>
        <source>Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja continuar ?</source>
        <translation>Este proceso cancelará las órdenes de compra liberadas para aprobación, ¿desea continuar ?</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamentoCondicao</name>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Dígito Agência</source>
        <translation>Dígito Agencia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Dígito Conta</source>
        <translation>Dígito Cuenta</translation>
    </message>
    <message>
        <source>Tipo Chave Pix</source>
        <translation>Tipo Clave Pix</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Clave Pix</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CI/RUC</translation>
    </message>
    <message>
        <source>Tipo Pessoa</source>
        <translation>Tipo Persona</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Forma</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Pagamento</source>
        <translation>Pago</translation>
    </message>
    <message>
        <source>Seq.</source>
        <translation>Sec.</translation>
    </message>
    <message>
        <source>Condição de Pagamento</source>
        <translation>Condición de Pago</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Dados Pagamento</source>
        <translation>Datos Pago</translation>
    </message>
    <message>
        <source>Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas informações no Cadastro da Entidade / Fornecedor para prosseguir!</source>
        <translation>¡No es posible utilizar esta Forma de Pago porque el Proveedor %1 tiene la Preferencia de Pago y los Datos Bancarios incompletos! ¡Por favor, complete esta información en el Registro de la Entidad / Proveedor para continuar!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFornecedor</name>
    <message>
        <source>Detalhes Participante</source>
        <translation>Detalles Participante</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>RUC</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Vendedor</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheJustificativa</name>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Digite a justificativa para informar quantidade diferente da solicitada</source>
        <translation>Digite la justificación para informar una cantidad diferente de la solicitada</translation>
    </message>
    <message>
        <source>Deseja realmente informar uma quantidade diferente da solicitada do material </source>
        <translation>¿Desea realmente informar una cantidad diferente de la solicitada del material </translation>
    </message>
    <message>
        <source>É necessário informar a justificativa!</source>
        <translation>Es necesario informar la justificación!</translation>
    </message>
    <message>
        <source>A justificativa deve ter no mínimo 15 caracteres</source>
        <translation>La justificación debe tener como mínimo 15 caracteres</translation>
    </message>
    <message>
        <source>Digite a justificativa para mudar o vencedor da proposta de compra</source>
        <translation>Digite la justificación para cambiar el ganador de la propuesta de compra</translation>
    </message>
    <message>
        <source>Deseja mudar o vencedor do material </source>
        <translation>¿Desea cambiar el ganador del material </translation>
    </message>
    <message>
        <source>A justificativa deve ter no minimo 15 caracteres</source>
        <translation>La justificación debe tener como mínimo 15 caracteres</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheMotivoVencedor</name>
    <message>
        <source>único participante que pode vencer</source>
        <translation>único participante que puede ganar</translation>
    </message>
    <message>
        <source>menor total convertido</source>
        <translation>menor total convertido</translation>
    </message>
    <message>
        <source>empate no total: menor prazo de entrega</source>
        <translation>empate en el total: menor plazo de entrega</translation>
    </message>
    <message>
        <source>empate no total e no prazo: primeira posição</source>
        <translation>empate en el total y en el plazo: primera posición</translation>
    </message>
    <message>
        <source>total maior que o do vencedor</source>
        <translation>total mayor que el del ganador</translation>
    </message>
    <message>
        <source>mesmo total, prazo de entrega maior</source>
        <translation>mismo total, plazo de entrega mayor</translation>
    </message>
    <message>
        <source>mesmo total e prazo, posição seguinte</source>
        <translation>mismo total y plazo, posición siguiente</translation>
    </message>
    <message>
        <source>sem valor para o material</source>
        <translation>sin valor para el material</translation>
    </message>
    <message>
        <source>sem homologação BRC vigente para o tipo do material</source>
        <translation>sin homologación BRC vigente para el tipo del material</translation>
    </message>
    <message>
        <source>Pos.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Total Convertido</source>
        <translation>Total Convertido</translation>
    </message>
    <message>
        <source>% Valor Ideal</source>
        <translation>% Valor Ideal</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Plazo de Entrega</translation>
    </message>
    <message>
        <source>Lugar</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Regra</source>
        <translation>Regla</translation>
    </message>
    <message>
        <source>Pela regra do servidor vence %1: %2.</source>
        <translation>Por la regla del servidor gana %1: %2.</translation>
    </message>
    <message>
        <source>Vencedor escolhido manualmente: %1, por %2 em %3. Justificativa: %4</source>
        <translation>Ganador elegido manualmente: %1, por %2 el %3. Justificación: %4</translation>
    </message>
    <message>
        <source>Nenhum participante pode vencer este material.</source>
        <translation>Ningún participante puede ganar este material.</translation>
    </message>
    <message>
        <source>O material está sem vencedor.</source>
        <translation>El material no tiene ganador.</translation>
    </message>
    <message>
        <source>Vencedor(es) atual(is): %1.</source>
        <translation>Ganador(es) actual(es): %1.</translation>
    </message>
    <message>
        <source>Por que este vencedor?</source>
        <translation>¿Por qué este ganador?</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Material: %1</source>
        <translation>Material: %1</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheParticipante</name>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Proveedor está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Proveedor no posee homologación BRC vigente. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Material %1 - %2 não está homologado para o fornecedor %3 - %4. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Tipo de Material %1 - %2 no está homologado para el proveedor %3 - %4. Por favor verifique.</translation>
    </message>
    <message>
        <source>Selecione pelo menos um Fornecedor</source>
        <translation>Seleccione por lo menos un Proveedor</translation>
    </message>
    <message>
        <source>Adicionando fornecedor(es). Por favor aguarde...</source>
        <translation>Agregando proveedor(es). Por favor espere...</translation>
    </message>
    <message>
        <source>Adiciona Participante na Cotação de Compra</source>
        <translation>Agrega Participante a la Cotización de Compra</translation>
    </message>
    <message>
        <source>Sugeridos</source>
        <translation>Sugeridos</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>P&amp;esquisar</source>
        <translation>B&amp;uscar</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>RUC</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CI/RUC</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheSolicitacao</name>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>No Solicitação</source>
        <translation>Nº Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome Material</source>
        <translation>Nombre Material</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Prioridade</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Nome Funcionário</source>
        <translation>Nombre Empleado</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!</source>
        <translation>No es posible agregar automáticamente todos los proveedores con contrato, pues supera el límite máximo de 5 proveedores en la cotización. ¡Por favor, agréguelos manualmente!</translation>
    </message>
    <message>
        <source>Existe fornecedor com contrato para esse material. Será incluso automaticamente.</source>
        <translation>Existe proveedor con contrato para este material. Será incluido automáticamente.</translation>
    </message>
    <message>
        <source>Selecione pelo menos uma Solicitação</source>
        <translation>Seleccione por lo menos una Solicitud</translation>
    </message>
    <message>
        <source>Adicionando material(is). Por favor aguarde...</source>
        <translation>Agregando material(es). Por favor espere...</translation>
    </message>
    <message>
        <source>Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas individualmente. Ao confirmar, todas as Solicitações relacionadas ao Lote serão incluídas! Deseja continuar?</source>
        <translation>Las Solicitudes de Compra originadas de Lote están agrupadas y no podrán ser insertadas individualmente. Al confirmar, ¡todas las Solicitudes relacionadas con el Lote serán incluidas! ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Não Houve Compras no Período de </source>
        <translation>No Hubo Compras en el Período de </translation>
    </message>
    <message>
        <source> à </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Adiciona Solicitação na Cotação de Compra</source>
        <translation>Agrega Solicitud a la Cotización de Compra</translation>
    </message>
    <message>
        <source>&amp;Adicionar</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Detalhe Solicitação</source>
        <translation>&amp;Detalle Solicitud</translation>
    </message>
    <message>
        <source>Últimas &amp;Compras</source>
        <translation>Últimas &amp;Compras</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>E&amp;mpresa</source>
        <translation>E&amp;mpresa</translation>
    </message>
    <message>
        <source> Estoque</source>
        <translation> Stock</translation>
    </message>
    <message>
        <source> Aplicação Direta</source>
        <translation> Aplicación Directa</translation>
    </message>
    <message>
        <source> Itens Sem Contrato</source>
        <translation> Ítems Sin Contrato</translation>
    </message>
    <message>
        <source> Itens Com Contrato</source>
        <translation> Ítems Con Contrato</translation>
    </message>
    <message>
        <source>Família / Grupo</source>
        <translation>Familia / Grupo</translation>
    </message>
    <message>
        <source>Solicitações Agrupadas</source>
        <translation>Solicitudes Agrupadas</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedores</name>
    <message>
        <source>Vencedores</source>
        <translation>Ganadores</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Vencedor</source>
        <translation>Ganador</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedoresJustificativa</name>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Digite a justificativa por adicionar/remover vencedores na proposta de compra</source>
        <translation>Digite la justificación por agregar/quitar ganadores en la propuesta de compra</translation>
    </message>
    <message>
        <source>Digite a justificativa por informar quantidade maior que a solicitada</source>
        <translation>Digite la justificación por informar una cantidad mayor que la solicitada</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!</source>
        <translation>¡Es necesario informar la justificación por agregar/quitar ganadores en el Proceso de Compra!</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por informar quantidade maior que a solicitada!</source>
        <translation>¡Es necesario informar la justificación por informar una cantidad mayor que la solicitada!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraEnviarOrdemCompra</name>
    <message>
        <source>Enviar Orden(s) de Compra</source>
        <translation>Enviar Orden(es) de Compra</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra</source>
        <translation>Enviar la(s) orden(es) de compra</translation>
    </message>
    <message>
        <source>Se&amp;lecionar Todos</source>
        <translation>Se&amp;leccionar Todos</translation>
    </message>
    <message>
        <source>Selecionar todos os fornecedores</source>
        <translation>Seleccionar todos los proveedores</translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Formato Envio</source>
        <translation>Formato de Envío</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !</source>
        <translation>¡Es necesario informar el(los) proveedor(es) a los que desea enviar la orden de compra !</translation>
    </message>
    <message>
        <source>Deseja enviar o E-Mail para todos os fornecedores selecionados ?</source>
        <translation>¿Desea enviar el E-Mail a todos los proveedores seleccionados ?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No fue informado el Auto Texto del grupo Orden Compra, pestaña Compras en los Parámetros Materiales. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No fue encontrado el registro de Proceso de Notificación. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de Empresa.</source>
        <translation>ATENCIÓN: No existen datos para el Envío del email. Por favor verifique los parámetros en el Registro de Empresa.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Remitente no fue informado en el registro de Proceso de notificación. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No fue informado el Auto Texto del grupo Orden Compra en los Parámetros Materiales. Por favor verifique.</translation>
    </message>
    <message>
        <source>Arquivo: </source>
        <translation>Archivo: </translation>
    </message>
    <message>
        <source> Processo: </source>
        <translation> Proceso: </translation>
    </message>
    <message>
        <source> Solicitação: </source>
        <translation> Solicitud: </translation>
    </message>
    <message>
        <source>ATENÇÃO: Cada arquivo anexado deverá ter no máximo </source>
        <translation>ATENCIÓN: Cada archivo adjunto deberá tener como máximo </translation>
    </message>
    <message>
        <source> Mb.</source>
        <translation> MB.</translation>
    </message>
    <message>
        <source>Os Arquivos abaixo não serão anexados.</source>
        <translation>Los Archivos de abajo no serán adjuntados.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.</source>
        <translation>ATENCIÓN: Error al generar la notificación de email. Por favor intente nuevamente.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraHistorico</name>
    <message>
        <source>Histórico de Alterações Efetuadas</source>
        <translation>Historial de Modificaciones Efectuadas</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraObservacao</name>
    <message>
        <source>Observações e Histórico - </source>
        <translation>Observaciones e Historial - </translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Observações e Histórico do Processo </source>
        <translation>Observaciones e Historial del Proceso </translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Histórico Alterações Materiais</source>
        <translation>Historial de Cambios de Materiales</translation>
    </message>
    <message>
        <source>Observações Proposta</source>
        <translation>Observaciones Propuesta</translation>
    </message>
    <message>
        <source>Observações Fornecedor</source>
        <translation>Observaciones Proveedor</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Histórico Alterações Materiais</source>
        <translation>&amp;Historial de Cambios de Materiales</translation>
    </message>
    <message>
        <source>Observações &amp;Proposta</source>
        <translation>Observaciones &amp;Propuesta</translation>
    </message>
    <message>
        <source>Observações &amp;Fornecedor</source>
        <translation>Observaciones Pro&amp;veedor</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraUltimasCompras</name>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Qtde Solicitada</source>
        <translation>Cant. Solicitada</translation>
    </message>
    <message>
        <source>Últimas Compras</source>
        <translation>Últimas Compras</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Quantidades Ajustadas</source>
        <translation>Cantidades Ajustadas</translation>
    </message>
    <message>
        <source>Alterar Remessa</source>
        <translation>Modificar Remesa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Nota de Entrada</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Código Empresa</source>
        <translation>Código Empresa</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Participante</source>
        <translation>Participante</translation>
    </message>
    <message>
        <source>Qtde Ajustada</source>
        <translation>Cant. Ajustada</translation>
    </message>
    <message>
        <source>Justiticativa</source>
        <translation>Justificación</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Detalle Solicitud de Compra</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Prev. Entrega</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto Costo</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Consumo Promedio</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Órdenes Pendientes</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Precio de la última compra</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo Solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Adjuntos</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Prioridad Compra?</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de Servicio</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Clasificación Consumo</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Pendências</source>
        <translation>Pendencias</translation>
    </message>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Agrega Adjunto</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Elimina Adjunto</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>Visualizar Adjunto</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>Visualiza Adjunto</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre Archivo</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Envía a Proveedor</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>O anexo "%1" é um programa e não será aberto.</source>
        <translation>El adjunto "%1" es un programa y no será abierto.</translation>
    </message>
    <message>
        <source>Nenhum programa deste computador abriu o anexo "%1". Uma cópia dele está em %2</source>
        <translation>Ningún programa de esta computadora abrió el adjunto "%1". Una copia está en %2</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>%1: grave ou cancele as alterações pendentes antes de atualizar uma linha</source>
        <translation>%1: grabe o cancele las modificaciones pendientes antes de actualizar una fila</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Busca</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Consumo_Compras</name>
    <message>
        <source>"%1" não é um número válido.</source>
        <translation>"%1" no es un número válido.</translation>
    </message>
    <message>
        <source>Consulta e Impressão de Solicitações de Compra</source>
        <translation>Consulta e Impresión de Solicitudes de Compra</translation>
    </message>
    <message>
        <source>Selecionar tudo ...</source>
        <translation>Seleccionar todo ...</translation>
    </message>
    <message>
        <source>Data Inicial ou Data Final não pode ser nula !</source>
        <translation>¡Fecha Inicial o Fecha Final no puede ser nula !</translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que Data Final !</source>
        <translation>¡Fecha Inicial no puede ser mayor que Fecha Final !</translation>
    </message>
    <message>
        <source>É necessário selecionar as solicitações !</source>
        <translation>¡Es necesario seleccionar las solicitudes !</translation>
    </message>
</context>
<context>
    <name>TF_IdentificacaoCreditoPagarDetalhe</name>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Acréscimos</source>
        <translation>Recargos</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Descuentos</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !</source>
        <translation>ATENCIÓN: ¡El Total neto de los títulos supera el valor del crédito !</translation>
    </message>
    <message>
        <source>Detalhes Crédito Fornecedor</source>
        <translation>Detalles Crédito Proveedor</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Tipo de Baja</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Valor Pendente</source>
        <translation>Valor Pendiente</translation>
    </message>
    <message>
        <source>&amp;Critério</source>
        <translation>&amp;Criterio</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Títulos</translation>
    </message>
    <message>
        <source>Número Título</source>
        <translation>Número Título</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>&amp;Baixar</source>
        <translation>Dar de &amp;Baja</translation>
    </message>
    <message>
        <source>Baixar(&amp;Detalhes)</source>
        <translation>Dar de Baja(&amp;Detalles)</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>TF_Loading</name>
    <message>
        <source>Por favor aguarde. Processanando as informações...</source>
        <translation>Por favor espere. Procesando la información...</translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Não foi possível ler o arquivo "%1".</source>
        <translation>No fue posible leer el archivo "%1".</translation>
    </message>
    <message>
        <source>Notificação</source>
        <translation>Notificación</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Enviar Notificação</source>
        <translation>Enviar Notificación</translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Selecionar o Assunto</source>
        <translation>Seleccionar el Asunto</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Outro e-mail</source>
        <translation>Otro e-mail</translation>
    </message>
    <message>
        <source>Incluir outro e-mail da entidade</source>
        <translation>Incluir otro e-mail de la entidad</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Adjunto</translation>
    </message>
    <message>
        <source>Anexar Arquivo</source>
        <translation>Adjuntar Archivo</translation>
    </message>
    <message>
        <source>Remover Anexo</source>
        <translation>Quitar Adjunto</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Arquivo</source>
        <translation>ATENCIÓN: El Archivo</translation>
    </message>
    <message>
        <source> já foi anexado. Por favor verifique.</source>
        <translation> ya fue adjuntado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta temporária para abrir o anexo.</source>
        <translation>No fue posible crear la carpeta temporal para abrir el adjunto.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo "%1".</source>
        <translation>No fue posible abrir el archivo "%1".</translation>
    </message>
    <message>
        <source>É Necessário Informar uma Mensagem para a Entidade: </source>
        <translation>Es Necesario Informar un Mensaje para la Entidad: </translation>
    </message>
    <message>
        <source>É Necessário Informar o Remetente para a Entidade: </source>
        <translation>Es Necesario Informar el Remitente para la Entidad: </translation>
    </message>
    <message>
        <source>É Necessário Informar o Assunto para a Entidade: </source>
        <translation>Es Necesario Informar el Asunto para la Entidad: </translation>
    </message>
    <message>
        <source>É Necessário informar o Email para a Entidade: </source>
        <translation>Es Necesario informar el Email para la Entidad: </translation>
    </message>
    <message>
        <source>Email Inválido para a Entidade: </source>
        <translation>Email Inválido para la Entidad: </translation>
    </message>
    <message>
        <source>Deseja Enviar as Notificações?</source>
        <translation>¿Desea Enviar las Notificaciones?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation>¡ATENCIÓN! No existe(n) destinatario(s) seleccionado(s). Por favor verifique.</translation>
    </message>
    <message>
        <source>Notificações Geradas com Sucesso!</source>
        <translation>¡Notificaciones Generadas con Éxito!</translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Erro ao gerar Anexo Notificação. Erro: </source>
        <translation>Error al generar Adjunto de la Notificación. Error: </translation>
    </message>
    <message>
        <source>Erro ao gerar Notificação. Erro: </source>
        <translation>Error al generar Notificación. Error: </translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Muestra el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>TF_Rel_Historico_Consumo_Compras</name>
    <message>
        <source>Solicitação de Compras</source>
        <translation>Solicitud de Compras</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Solicitação:</source>
        <translation>Solicitud:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Data de Necessidade:</source>
        <translation>Fecha de Necesidad:</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Solicitante:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Familia:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>ICMS Entrada:</source>
        <translation>ICMS Entrada:</translation>
    </message>
    <message>
        <source>IPI Entrada:</source>
        <translation>IPI Entrada:</translation>
    </message>
    <message>
        <source>ICMS Saída:</source>
        <translation>ICMS Salida:</translation>
    </message>
    <message>
        <source>IPI Saída:</source>
        <translation>IPI Salida:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
    <message>
        <source>Consumo nos últimos 6 meses</source>
        <translation>Consumo en los últimos 6 meses</translation>
    </message>
    <message>
        <source>Média de Consumo:</source>
        <translation>Promedio de Consumo:</translation>
    </message>
    <message>
        <source>Est. Mínimo:</source>
        <translation>Stock Mínimo:</translation>
    </message>
    <message>
        <source>Qtd Estoque:</source>
        <translation>Cant. Stock:</translation>
    </message>
    <message>
        <source>Lead Time:</source>
        <translation>Lead Time:</translation>
    </message>
    <message>
        <source>3 Últimas Compras</source>
        <translation>3 Últimas Compras</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>CNPJ / CPF</source>
        <translation>CNPJ / CPF</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Prev. Ent.</source>
        <translation>Prev. Ent.</translation>
    </message>
    <message>
        <source>Qtd. Req.</source>
        <translation>Cant. Sol.</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Contato:</source>
        <translation>Contacto:</translation>
    </message>
    <message>
        <source>Telefone:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>Ordem Compra:</source>
        <translation>Orden Compra:</translation>
    </message>
    <message>
        <source>4 Últimas Solicitações</source>
        <translation>4 Últimas Solicitudes</translation>
    </message>
    <message>
        <source>Qtde Solicitada</source>
        <translation>Cant. Solicitada</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TRelatorioOrdemCompra</name>
    <message>
        <source>SEQ.</source>
        <translation>SEC.</translation>
    </message>
    <message>
        <source>QTDE</source>
        <translation>CANT.</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>COD. INTERNO</source>
        <translation>CÓD. INTERNO</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCTO</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>MARCA</translation>
    </message>
    <message>
        <source>VALOR UNITÁRIO</source>
        <translation>VALOR UNITARIO</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Endereço Entrega:</source>
        <translation>Dirección de Entrega:</translation>
    </message>
    <message>
        <source>Bairro Entrega:</source>
        <translation>Barrio de Entrega:</translation>
    </message>
    <message>
        <source>CNPJ:</source>
        <translation>CNPJ:</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Dias Vencimento</source>
        <translation>Días Vencimiento</translation>
    </message>
    <message>
        <source>Faturar para:</source>
        <translation>Facturar a:</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>Municipio:</translation>
    </message>
    <message>
        <source>Fone/Fax:</source>
        <translation>Teléfono/Fax:</translation>
    </message>
    <message>
        <source>CNPJ / I.E.</source>
        <translation>CNPJ / I.E.</translation>
    </message>
    <message>
        <source>Ordem de Compra Nº</source>
        <translation>Orden de Compra Nº</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>I.E.:</source>
        <translation>I.E.:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>Cep:</source>
        <translation>C.P.:</translation>
    </message>
    <message>
        <source>E-Mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Vendedor(a):</source>
        <translation>Vendedor(a):</translation>
    </message>
    <message>
        <source>Fone:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Moeda:</source>
        <translation>Moneda:</translation>
    </message>
    <message>
        <source>Frete:</source>
        <translation>Flete:</translation>
    </message>
    <message>
        <source>Prazo de Entrega:</source>
        <translation>Plazo de Entrega:</translation>
    </message>
    <message>
        <source>Condições de Pagamento:</source>
        <translation>Condiciones de Pago:</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>Processo de Compra:</source>
        <translation>Proceso de Compra:</translation>
    </message>
    <message>
        <source>Local Entrega:</source>
        <translation>Lugar de Entrega:</translation>
    </message>
    <message>
        <source>Município Entrega:</source>
        <translation>Municipio de Entrega:</translation>
    </message>
    <message>
        <source>Estado Entrega:</source>
        <translation>Estado de Entrega:</translation>
    </message>
    <message>
        <source>Cep Entrega:</source>
        <translation>C.P. de Entrega:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
    <message>
        <source>Solicitação:</source>
        <translation>Solicitud:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Solicitante:</translation>
    </message>
    <message>
        <source>Obj. Custo:</source>
        <translation>Obj. Costo:</translation>
    </message>
    <message>
        <source>Empenho:</source>
        <translation>Compromiso:</translation>
    </message>
    <message>
        <source>Aprovado Eletronicamente por:</source>
        <translation>Aprobado Electrónicamente por:</translation>
    </message>
    <message>
        <source>Conta Contábil:</source>
        <translation>Cuenta Contable:</translation>
    </message>
    <message>
        <source>Sub Total:</source>
        <translation>Subtotal:</translation>
    </message>
    <message>
        <source>IPI:</source>
        <translation>IPI:</translation>
    </message>
    <message>
        <source>ICMS:</source>
        <translation>ICMS:</translation>
    </message>
    <message>
        <source>ST:</source>
        <translation>ST:</translation>
    </message>
    <message>
        <source>Descontos:</source>
        <translation>Descuentos:</translation>
    </message>
    <message>
        <source>Acréscimos:</source>
        <translation>Recargos:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Local Pagamento:</source>
        <translation>Lugar de Pago:</translation>
    </message>
    <message>
        <source>LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO</source>
        <translation>LEER CON ATENCIÓN LAS CONDICIONES GENERALES DE SUMINISTRO</translation>
    </message>
    <message>
        <source>Ordem de Compra Aprovada Eletronicamente por: </source>
        <translation>Orden de Compra Aprobada Electrónicamente por: </translation>
    </message>
    <message>
        <source>Comprador(a):</source>
        <translation>Comprador(a):</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Gerente</source>
        <translation>Gerente</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
</context>
<context>
    <name>TRelatorioProposta</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>Municipio:</translation>
    </message>
    <message>
        <source>Fone/Fax:</source>
        <translation>Teléfono/Fax:</translation>
    </message>
    <message>
        <source>CNPJ / I.E:</source>
        <translation>CNPJ / I.E:</translation>
    </message>
    <message>
        <source>Processo Compra:</source>
        <translation>Proceso Compra:</translation>
    </message>
    <message>
        <source>Solicitamos proposta para fornecimento de materiais abaixo relacionados.</source>
        <translation>Solicitamos propuesta para el suministro de los materiales abajo relacionados.</translation>
    </message>
    <message>
        <source>Obs: Devolver sua proposta neste mesmo impresso.</source>
        <translation>Obs: Devuelva su propuesta en este mismo impreso.</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>Vendedor(a):</source>
        <translation>Vendedor(a):</translation>
    </message>
    <message>
        <source>Fone:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>CNPJ:</source>
        <translation>CNPJ:</translation>
    </message>
    <message>
        <source>Inscr. Estadual:</source>
        <translation>Inscr. Estatal:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>e-mail:</source>
        <translation>e-mail:</translation>
    </message>
    <message>
        <source>Data Entrega:</source>
        <translation>Fecha Entrega:</translation>
    </message>
    <message>
        <source>SEQ</source>
        <translation>SEC</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>INTERNO</source>
        <translation>INTERNO</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCTO</translation>
    </message>
    <message>
        <source>QTDE</source>
        <translation>CANT.</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>IMPOSTO</source>
        <translation>IMPUESTO</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>MARCA</translation>
    </message>
    <message>
        <source>VALOR</source>
        <translation>VALOR</translation>
    </message>
    <message>
        <source>UNITÁRIO</source>
        <translation>UNITARIO</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>PRAZO</source>
        <translation>PLAZO</translation>
    </message>
    <message>
        <source>ENTREGA</source>
        <translation>ENTREGA</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
    <message>
        <source>Local de Entrega:</source>
        <translation>Lugar de Entrega:</translation>
    </message>
    <message>
        <source>OBS:</source>
        <translation>OBS:</translation>
    </message>
    <message>
        <source>Condições de Fornecimentos:</source>
        <translation>Condiciones de Suministro:</translation>
    </message>
    <message>
        <source>Pagamento:</source>
        <translation>Pago:</translation>
    </message>
    <message>
        <source>Entrega Local:</source>
        <translation>Entrega Local:</translation>
    </message>
    <message>
        <source>Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar</source>
        <translation>Flete por Cuenta:      (  ) Emisor    (  ) Destinatario    (  ) A Retirar</translation>
    </message>
    <message>
        <source>Frete:</source>
        <translation>Flete:</translation>
    </message>
    <message>
        <source>Prazo Entrega:</source>
        <translation>Plazo Entrega:</translation>
    </message>
    <message>
        <source>Valor Total:</source>
        <translation>Valor Total:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
</context>
<context>
    <name>db</name>
    <message>
        <source>Erro de banco de dados</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>Memória insuficiente para conectar ao banco de dados</source>
        <translation>Memoria insuficiente para conectar a la base de datos</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida, e com ela a transação aberta; desfaça a transação antes de continuar</source>
        <translation>Se perdió la conexión con el servidor de base de datos, y con ella la transacción abierta; deshaga la transacción antes de continuar</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida</source>
        <translation>Se perdió la conexión con el servidor de base de datos</translation>
    </message>
    <message>
        <source>COPY não é suportado</source>
        <translation>COPY no es compatible</translation>
    </message>
    <message>
        <source>Já existe uma transação aberta</source>
        <translation>Ya existe una transacción abierta</translation>
    </message>
    <message>
        <source>Não há transação aberta</source>
        <translation>No hay transacción abierta</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida; a transação não foi confirmada</source>
        <translation>Se perdió la conexión con el servidor de base de datos; la transacción no fue confirmada</translation>
    </message>
    <message>
        <source>A transação foi desfeita pelo servidor</source>
        <translation>La transacción fue deshecha por el servidor</translation>
    </message>
    <message>
        <source>'%1' não é um número inteiro válido para o campo '%2'</source>
        <translation>'%1' no es un número entero válido para el campo '%2'</translation>
    </message>
    <message>
        <source>'%1' não é um número válido para o campo '%2'</source>
        <translation>'%1' no es un número válido para el campo '%2'</translation>
    </message>
    <message>
        <source>'%1' não é um valor lógico válido para o campo '%2'</source>
        <translation>'%1' no es un valor lógico válido para el campo '%2'</translation>
    </message>
    <message>
        <source>'%1' não é uma data válida para o campo '%2'</source>
        <translation>'%1' no es una fecha válida para el campo '%2'</translation>
    </message>
    <message>
        <source>'%1' não é uma hora válida para o campo '%2'</source>
        <translation>'%1' no es una hora válida para el campo '%2'</translation>
    </message>
    <message>
        <source>O campo '%1' não pertence a uma consulta aberta</source>
        <translation>El campo '%1' no pertenece a una consulta abierta</translation>
    </message>
    <message>
        <source>%1: o banco de dados da consulta não existe mais</source>
        <translation>%1: la base de datos de la consulta ya no existe</translation>
    </message>
    <message>
        <source>%1: operação impossível com a consulta fechada</source>
        <translation>%1: operación imposible con la consulta cerrada</translation>
    </message>
    <message>
        <source>%1: a consulta é somente leitura (sem comandos de atualização)</source>
        <translation>%1: la consulta es de solo lectura (sin comandos de actualización)</translation>
    </message>
    <message>
        <source>%1: o comando não devolve linhas para abrir</source>
        <translation>%1: el comando no devuelve filas para abrir</translation>
    </message>
    <message>
        <source>%1: grave ou cancele as alterações pendentes antes de atualizar</source>
        <translation>%1: grabe o cancele las modificaciones pendientes antes de actualizar</translation>
    </message>
    <message>
        <source>%1: índice de campo %2 fora do intervalo</source>
        <translation>%1: índice de campo %2 fuera del intervalo</translation>
    </message>
    <message>
        <source>%1: campo '%2' não encontrado</source>
        <translation>%1: campo '%2' no encontrado</translation>
    </message>
    <message>
        <source>%1: a consulta não está em edição ou inclusão</source>
        <translation>%1: la consulta no está en edición o inclusión</translation>
    </message>
    <message>
        <source>%1: operação impossível com a consulta vazia</source>
        <translation>%1: operación imposible con la consulta vacía</translation>
    </message>
    <message>
        <source>%1: não há comandos de atualização para gravar as alterações pendentes</source>
        <translation>%1: no hay comandos de actualización para grabar las modificaciones pendientes</translation>
    </message>
    <message>
        <source>%1: a gravação alterou %2 linhas em vez de 1; o registro pode ter sido alterado ou excluído por outro usuário</source>
        <translation>%1: la grabación modificó %2 filas en lugar de 1; el registro puede haber sido modificado o eliminado por otro usuario</translation>
    </message>
    <message>
        <source>%1: não há linha corrente para gravar</source>
        <translation>%1: no hay fila actual para grabar</translation>
    </message>
    <message>
        <source>Parâmetro '%1' não encontrado</source>
        <translation>Parámetro '%1' no encontrado</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>Não foi possível começar a desenhar no dispositivo de saída</source>
        <translation>No fue posible empezar a dibujar en el dispositivo de salida</translation>
    </message>
    <message>
        <source>Não foi possível começar uma nova página no dispositivo de saída</source>
        <translation>No fue posible empezar una nueva página en el dispositivo de salida</translation>
    </message>
    <message>
        <source>Não foi possível concluir a saída</source>
        <translation>No fue posible concluir la salida</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>Planilha: %1</source>
        <translation>Hoja de cálculo: %1</translation>
    </message>
    <message>
        <source>Planilha: não foi possível criar um arquivo em %1</source>
        <translation>Hoja de cálculo: no fue posible crear un archivo en %1</translation>
    </message>
    <message>
        <source>Planilha: não foi possível começar %1</source>
        <translation>Hoja de cálculo: no fue posible empezar %1</translation>
    </message>
    <message>
        <source>Planilha: nome de folha inválido %1</source>
        <translation>Hoja de cálculo: nombre de hoja inválido %1</translation>
    </message>
    <message>
        <source>Planilha: não foi possível gravar %1: %2</source>
        <translation>Hoja de cálculo: no fue posible grabar %1: %2</translation>
    </message>
</context>
<context>
    <name>report::SpreadsheetReader</name>
    <message>
        <source>Planilha ilegível: %1</source>
        <translation>Hoja ilegible: %1</translation>
    </message>
    <message>
        <source>conteúdo grande demais (mais de %L1 MB descompactados)</source>
        <translation>contenido demasiado grande (más de %L1 MB descomprimidos)</translation>
    </message>
    <message>
        <source>células demais (mais de %L1)</source>
        <translation>demasiadas celdas (más de %L1)</translation>
    </message>
    <message>
        <source>parte %1 não encontrada</source>
        <translation>parte %1 no encontrada</translation>
    </message>
    <message>
        <source>%1: declaração de tipo de documento não aceita</source>
        <translation>%1: declaración de tipo de documento no aceptada</translation>
    </message>
    <message>
        <source>linha %1 fora dos limites de uma planilha</source>
        <translation>fila %1 fuera de los límites de una hoja de cálculo</translation>
    </message>
    <message>
        <source>referência de célula %1 inválida</source>
        <translation>referencia de celda %1 inválida</translation>
    </message>
    <message>
        <source>célula fora dos limites de uma planilha (linha %1)</source>
        <translation>celda fuera de los límites de una hoja de cálculo (fila %1)</translation>
    </message>
    <message>
        <source>planilha %1 sem conteúdo</source>
        <translation>hoja %1 sin contenido</translation>
    </message>
    <message>
        <source>as planilhas %1 e %2 usam o mesmo conteúdo</source>
        <translation>las hojas %1 y %2 usan el mismo contenido</translation>
    </message>
    <message>
        <source>nenhuma planilha no arquivo</source>
        <translation>ninguna hoja en el archivo</translation>
    </message>
</context>
<context>
    <name>ui::DataGrid</name>
    <message>
        <source>Verdadeiro</source>
        <translation>Verdadero</translation>
    </message>
    <message>
        <source>Falso</source>
        <translation>Falso</translation>
    </message>
</context>
</TS>