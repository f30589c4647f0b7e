// The server's statements, rewritten for SQLite, must give the server's rows.
#include <sqlite3.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "db/dialect/rangecolumns.h"
#include "db/dialect/rewriter.h"
#include "db/dialect/sqlfunctions.h"
#include "support/tsql_statements.h"

using orbadil::db::DialectError;
using orbadil::db::SqliteRewriter;
using orbadil::db::SqliteStatement;

namespace {

// A few rows of each table the statements read, text columns declared as the embedded schema
// declares them. Houses and house-number ranges have numeric affinity, as there.
constexpr const char* kMainTables[] = {
    "create table unidade_trabalho (Id_Unidade_Trabalho integer primary key, Nome text collate "
    "CI_AI, "
    "Descricao text collate CI_AI, Ind_Status text collate CI_AI)",
    "insert into unidade_trabalho values (1, 'Centro', 'Sede', 'ATIVO'), (2, 'Zona Norte', "
    "'Norte', 'ATIVO'), "
    "(3, 'Ábaco Sul', 'Sul', 'INATIVO'), (4, 'Nível Central', 'Gestão', 'ATIVO'), (15, 'Portal "
    "Web', 'Contas', 'ATIVO')",
    "create table perfil (Id_Perfil integer primary key, Nome text collate CI_AI, Descricao text "
    "collate CI_AI, "
    "Ind_Status text collate CI_AI)",
    "insert into perfil values (1000, 'ADMINISTRADOR', 'Tudo', 'ATIVO'), (2, 'ATENDENTE', "
    "'Balcão', 'ATIVO'), (3, 'CONSULTA', 'Relatórios', 'ATIVO')",
    "create table form (Id_Form integer primary key, Nome text collate CI_AI, Descricao text "
    "collate CI_AI, "
    "Tipo_Form text collate CI_AI, Tag integer)",
    "insert into form values (1, 'UNIDADE', 'Unidades', 'F', 1), (6, 'PROPRIETARIO', 'Cadastro', "
    "'F', 6), "
    "(25, 'REL UNIDADE', 'Listagem', 'R', 25)",
    "create table perfil_form (Id_Perfil integer, Id_Form integer, Visualizar text collate CI_AI, "
    "Incluir text collate CI_AI, Alterar text collate CI_AI, Excluir text collate CI_AI, Imprimir "
    "text collate CI_AI)",
    "insert into perfil_form values (1000, 1, 'S', 'S', 'S', 'S', 'S'), (3, 25, 'S', 'N', 'N', "
    "'N', 'S'), "
    "(2, 6, 'S', 'S', 'N', 'N', 'N')",
    "create table usuario (Id_Usuario integer primary key, Id_Unidade_Trabalho integer, Id_Perfil "
    "integer, "
    "Nome text collate CI_AI, Login text collate CI_AI, Bloqueado text collate CI_AI, Inativo text "
    "collate CI_AI, "
    "senha_crip text collate CI_AI, Senha text collate CI_AI, Status_Registro text collate CI_AI, "
    "id_proprietario integer, "
    "Email_usu text collate CI_AI, Modificado_Por integer, Modificado_Em datetime)",
    "insert into usuario values (1, 1, 1000, 'José da Silva', 'jose', 'NAO', 'NAO', 'd1', 'abc', "
    "'ATIVO', null, null, null, null), "
    "(2, 1, 2, 'Maria Souza', 'maria', 'SIM', 'NAO', 'd2', 'x', 'ATIVO', null, null, null, null), "
    "(3, 1, 2, 'Ana Lima', '', 'NAO', 'NAO', 'd3', 'y', 'ATIVO', null, null, null, null), "
    "(4, 15, 2, 'Portal', 'portal', 'NAO', 'NAO', 'd4', 'z', 'ATIVO', 2, 'Maria@Exemplo.com ', "
    "null, null), "
    "(5, 1, 2, 'Érica Alves', 'erica', 'NAO', 'NAO', 'd5', 'w', 'ATIVO', null, null, null, null), "
    "(6, 1, 2, 'Bruno Reis', 'bruno', 'NAO', 'SIM', 'd6', 'v', 'ATIVO', null, null, null, null)",
    "create table proprietario (Id_Proprietario integer primary key, Nome text collate CI_AI, "
    "Telefone_Residencial text collate CI_AI, Telefone_Celular text collate CI_AI, Telefone_Recado "
    "text collate CI_AI, "
    "Num_CPF_CNPJ text collate CI_AI, Tipo_Pessoa text collate CI_AI, Num_CI text collate CI_AI, "
    "Id_Endereco integer, "
    "id_Unidade_Trabalho integer, Email_Proprietario text collate CI_AI, id_usu_web integer, "
    "Status_Registro text collate CI_AI, Inserido_Em datetime)",
    "insert into proprietario values "
    "(1, 'JOSÉ DA SILVA', '(11)3333-4444', '(11)98888-7777', null, '12345678909', 'FÍSICA', "
    "'MG123', 1, 1, "
    "'jose@exemplo.com', null, 'ATIVO', '2026-01-15 10:00:00'), "
    "(2, 'MARIA DE SOUZA', null, '(11)97777-6666', null, '98765432100', 'FÍSICA', 'SP456', 2, 1, ' "
    "maria@exemplo.com', 4, "
    "'ATIVO', '2026-02-01 09:00:00'), "
    "(3, 'JOAO PEREIRA', null, null, null, '11122233344', 'FÍSICA', 'RJ789', 3, 2, null, null, "
    "'INATIVO', "
    "'2025-06-01 08:00:00'), "
    "(4, 'ÁLVARO COSTA', null, null, null, '12345678000195', 'JURÍDICA', null, null, 2, null, "
    "null, 'ATIVO', "
    "'2026-02-10 11:00:00')",
    "create table endereco (Id_Endereco integer primary key, Id_Distrito integer, COD_AREA_ABRN "
    "integer, NUM_LOGR integer, "
    "NUM_SEQU_LOGR integer, TIP_LOGR text collate CI_AI, NOM_LOGR text collate CI_AI, "
    "NUM_IMOV_LOGR integer, "
    "DES_CMPL_ENDR text collate CI_AI, NUM_BAIR integer, NOM_BAIR text collate CI_AI, NUM_CEP text "
    "collate CI_AI, "
    "Inserido_Em datetime)",
    "insert into endereco values (1, 1, 101, 10, 1, 'RUA', 'DAS FLORES', 120, 'CASA 2', 5, "
    "'CENTRO', '01001-000', "
    "'2026-01-15 00:00:00'), (2, 2, 102, 20, 1, 'AV', 'BRASIL', 1500, null, 6, 'JARDIM AMÉRICA', "
    "'02002-000', "
    "'2026-02-01 00:00:00'), (3, 1, 101, 10, 1, 'RUA', 'DAS FLORES', 45, null, 5, 'CENTRO', "
    "'01001-000', "
    "'2026-01-20 00:00:00'), (7, 2, 102, 20, 1, 'AV', 'BRASIL', 10, null, 6, 'JARDIM AMÉRICA', "
    "'02002-000', null)",
    "create table endereco_animal (Id_Animal integer, Id_Endereco integer)",
    "insert into endereco_animal values (1, 1), (1, 3), (2, 1), (5, 7)",
    "create table animal (Id_Animal integer primary key, Id_Proprietario integer, Id_Especie "
    "integer, Id_Raca integer, "
    "Id_Pelo integer, Id_Porte integer, Nome text collate CI_AI, Sexo text collate CI_AI, "
    "Data_Nascimento datetime, "
    "Esterilizado text collate CI_AI, Num_Microchip text collate CI_AI, Cor text collate CI_AI, "
    "Sinais text collate CI_AI, "
    "Num_Pedigree text collate CI_AI, Id_Grupo_Animal integer, Inserido_Por integer, Inserido_Em "
    "datetime, "
    "Modificado_por integer, Modificado_Em datetime)",
    "insert into animal values "
    "(1, 1, 1, 1, 1, 2, 'REX', 'M', '2020-05-10 00:00:00', 'SIM', '985 000 123', 'PRETO', null, "
    "null, 1, 1, "
    "'2026-02-10 10:00:00', null, null), "
    "(2, 1, 2, 2, 2, 1, 'MIA', 'F', '2023-11-02 00:00:00', 'NAO', '', 'BRANCA', null, null, 1, 1, "
    "'2026-03-01 09:00:00', "
    "null, null), "
    "(3, 2, 1, 1, 1, 3, 'TOBY', 'M', '2019-01-20 00:00:00', 'NAO', null, 'CARAMELO', null, null, "
    "2, 1, "
    "'2025-12-20 15:30:00', null, null), "
    "(4, 4, 1, 3, 3, 1, 'Bolinha', 'F', '2021-07-07 00:00:00', 'SIM', '985000999', 'MALHADO', "
    "null, null, 2, 1, "
    "'2026-01-05 08:00:00', null, null), "
    "(5, 3, 2, 2, 2, 1, 'GATO', 'M', '2022-02-02 00:00:00', 'NAO', null, 'CINZA', null, null, 1, "
    "1, "
    "'2026-03-03 12:00:00', null, null)",
    "create table especie (Id_Especie integer primary key, Nome text collate CI_AI)",
    "insert into especie values (1, 'CANINA'), (2, 'FELINA')",
    "create table raca (Id_Raca integer primary key, Nome text collate CI_AI, Descricao text "
    "collate CI_AI, "
    "Id_Porte integer, Id_Pelo integer, Id_Especie integer, Ind_Status text collate CI_AI)",
    "insert into raca values (1, 'SRD', 'Sem raça definida', 2, 1, 1, 'ATIVO'), (2, 'Siamês', "
    "'Gato oriental', 1, 2, 2, "
    "'ATIVO'), (3, 'POODLE', 'Toy', 1, 3, 1, 'INATIVO'), (4, 'BEAGLE', 'Caçador', 2, 1, 1, "
    "'ATIVO')",
    "create table porte (Id_porte integer primary key, Descricao text collate CI_AI)",
    "insert into porte values (1, 'PEQUENO'), (2, 'MÉDIO'), (3, 'GRANDE')",
    "create table pelo (Id_pelo integer primary key, Descricao text collate CI_AI)",
    "insert into pelo values (1, 'CURTO'), (2, 'MÉDIO'), (3, 'LONGO')",
    "create table grupo_animal (Id_Grupo_Animal integer primary key, Nome text collate CI_AI)",
    "insert into grupo_animal values (1, 'DOMICILIADO'), (2, 'COMUNITÁRIO')",
    "create table grupo_animal_animal (Id_Grupo_Animal_Animal integer primary key, Id_Grupo_Animal "
    "integer, "
    "Id_Animal integer, Dt_Entrada_Grupo datetime)",
    "insert into grupo_animal_animal values (1, 1, 1, '2026-01-01 00:00:00'), (2, 1, 1, "
    "'2026-02-01 00:00:00'), "
    "(3, 2, 3, '2025-12-20 00:00:00')",
    "create table histo_muda_proprietario (Id_Histo_Muda_Proprietario integer primary key, "
    "Id_Animal integer, "
    "Id_Anterior_Proprietario integer, Id_Proprietario integer, Dt_Muda_Proprietario datetime)",
    "insert into histo_muda_proprietario values (1, 1, null, 1, null), (2, 2, null, 1, null), (3, "
    "3, null, 2, null)",
    "create table distrito (Id_Distrito integer primary key, Nome text collate CI_AI, ind_status "
    "text collate CI_AI)",
    "insert into distrito values (1, 'DS1 NORTE', 'ATIVO'), (2, 'DS2 SUL', 'ATIVO'), (3, 'DS3 "
    "LESTE', 'INATIVO')",
    "create table vacina (Id_vacina integer primary key, Id_Animal integer, Id_tipo_vacina "
    "integer, "
    "Id_tipo_vacina_ocorrencia integer, Id_tipo_motivo_nao_vacina integer, Inserido_em datetime, "
    "Data_atividade datetime)",
    "insert into vacina values (1, 1, 1, 0, 0, '2026-02-01 10:00:00', '2026-02-01 00:00:00'), "
    "(2, 1, 2, 0, 0, '2026-03-05 11:00:00', '2026-03-05 00:00:00'), (3, 2, 1, 0, 0, '2025-12-24 "
    "09:00:00', "
    "'2025-12-24 00:00:00')",
    "create table tipo_vacina (Id_tipo_vacina integer primary key, Nome text collate CI_AI, "
    "Descricao text collate CI_AI, "
    "Ind_registro_ativo text collate CI_AI)",
    "insert into tipo_vacina values (1, 'Antirrábica', 'Raiva', 'ATIVO'), (2, 'V10', "
    "'Polivalente', 'ATIVO'), "
    "(3, 'Giárdia', 'Parasita', 'INATIVO')",
    "create table tipo_vacina_ocorrencia (Id_tipo_vacina_ocorrencia integer primary key, Nome text "
    "collate CI_AI)",
    "insert into tipo_vacina_ocorrencia values (1, 'Reação local')",
    "create table tipo_motivo_nao_vacina (ID_tipo_motivo_nao_vacina integer primary key, Nome text "
    "collate CI_AI)",
    "insert into tipo_motivo_nao_vacina values (1, 'Animal doente')",
    "create table atendimento (Id_Atendimento integer primary key, Id_Proprietario integer, "
    "Id_Animal integer, "
    "Id_Unidade_Trabalho integer, Id_Unidade_Agendada integer, Data_Hora_Atendimento datetime, "
    "Id_Atendimento_Status integer, Ind_Autoriza_Cirurgia text collate CI_AI, Inserido_Por "
    "integer, Inserido_Em datetime, "
    "Modificado_Por integer, Modificado_Em datetime)",
    "insert into atendimento values "
    "(1, 1, 1, 1, 2, '2026-03-02 08:30:00', 1, 'SIM', 1, '2026-02-20 10:00:00', null, null), "
    "(2, 1, 2, 1, 2, '2026-03-05 14:00:00', 1, 'SIM', 1, '2026-02-21 10:00:00', null, null), "
    "(3, 2, 3, 2, 2, '2026-03-08 09:00:00', 2, 'SIM', 5, '2026-02-22 10:00:00', null, null), "
    "(4, 2, 3, 2, 1, '2026-02-28 10:00:00', 2, 'NAO', 5, '2026-02-23 10:00:00', null, null), "
    "(5, 4, 4, 1, 2, '2025-03-05 10:00:00', 1, 'SIM', 1, '2025-02-01 10:00:00', null, null), "
    "(6, 3, 5, 1, 2, '2026-03-04 07:15:00', 7, 'SIM', 1, '2026-02-25 10:00:00', null, null)",
    "create table atendimento_status (Id_Atendimento_Status integer primary key, Nome text collate "
    "CI_AI)",
    "insert into atendimento_status values (1, 'AGENDADO'), (2, 'REALIZADO'), (7, 'CANCELADO')",
    "create table procedimento (Id_Procedimento integer primary key, Id_Tipo_Procedimento integer, "
    "Id_Atendimento integer)",
    "insert into procedimento values (1, 12, 1), (2, 13, 1), (3, 12, 2)",
    "create table tipo_procedimento (Id_Tipo_Procedimento integer primary key, Nome text collate "
    "CI_AI)",
    "insert into tipo_procedimento values (12, 'CASTRAÇÃO'), (13, 'VACINAÇÃO')",
    "create table atendimento_profissional (Id_Profissional integer, Id_Atendimento integer)",
    "insert into atendimento_profissional values (1, 1), (2, 1), (1, 2)",
    "create table profissional (Id_Profissional integer primary key, Nome text collate CI_AI, "
    "Inativo text collate CI_AI)",
    "insert into profissional values (1, 'DRA. ANA', 'NAO'), (2, 'DR. CARLOS', 'NAO'), (3, 'DR. "
    "ÉDSON', 'SIM')",
    "create table mapa_disponibilidade_agenda (Id_Mapa_disponibilidade_agenda integer primary key, "
    "Id_unidade_trabalho integer, Id_tipo_procedimento integer, Data_hora_disponibilidade "
    "datetime, "
    "Qt_vaga_disponivel_geral integer, Qt_vaga_disp_f_grande_porte integer, Qt_vaga_usada_geral "
    "integer, "
    "Qt_vaga_usada_f_grande_porte integer, Inserido_por integer, Inserido_em datetime, "
    "Modificado_por integer, "
    "Modificado_em datetime, Id_Especie integer, COD_AREA_ABRN integer)",
    "insert into mapa_disponibilidade_agenda values "
    "(1, 1, 12, '2026-03-05 08:00:00', 10, 2, 3, 0, 1, '2026-02-01 00:00:00', null, null, 1, 101), "
    "(2, 2, 12, '2026-03-05 13:30:00', 5, 0, 0, 0, 1, '2026-02-01 00:00:00', null, null, 2, null), "
    "(3, 1, 12, '2026-04-10 08:00:00', 8, 1, 0, 0, 1, '2026-02-01 00:00:00', null, null, 1, 102)",
    "create table mapa_rascunho (Id_Mapa_rascunho integer primary key, Id_unidade_trabalho "
    "integer, "
    "Id_tipo_procedimento integer, Data_hora_disponibilidade datetime, Qt_vaga_disponivel_geral "
    "integer, "
    "Qt_vaga_disp_f_grande_porte integer, Inserido_por integer, Id_Especie integer, "
    "Status_Registro text collate CI_AI, "
    "inserido_em datetime, Qt_vaga_usada_geral integer, Qt_vaga_usada_f_grande_porte integer, "
    "modificado_por integer, "
    "modificado_em datetime)",
    "insert into mapa_rascunho values (1, 1, 12, '2026-05-04 08:00:00', 4, 0, 1, 1, 'ATIVO', "
    "'2026-03-01 00:00:00', 0, 0, "
    "null, null)",
    "create table agendamento_especial (id_Agendamento_especial integer primary key, "
    "Id_proprietario integer, "
    "Qt_Agendamento_Reservado integer, Ind_Registro_Excluido text collate CI_AI, Inserido_Por "
    "integer, "
    "Inserido_Em datetime, Excluido_Em datetime, Excluido_Por integer)",
    "insert into agendamento_especial values (1, 1, 3, 'FALSE', 1, '2026-01-20 00:00:00', null, "
    "null), "
    "(2, 1, 2, 'TRUE', 1, '2026-01-25 00:00:00', '2026-01-26 00:00:00', 1), "
    "(3, 2, 1, 'FALSE', 1, '2026-02-01 00:00:00', null, null), (4, 1, 1, 'FALSE', 1, '2026-02-20 "
    "00:00:00', null, null)",
    "create table semana_epidemiologica (nrideano integer, nridesep integer, dtinisep datetime, "
    "dtfimsep datetime, "
    "dsidesep text collate CI_AI)",
    "insert into semana_epidemiologica values (2026, 9, '2026-03-01 00:00:00', '2026-03-07 "
    "00:00:00', 'SE 09/2026'), "
    "(2026, 10, '2026-03-08 00:00:00', '2026-03-14 00:00:00', 'SE 10/2026')",
    "create table Orientacao_Padrao_Atend (Texto_padrao_orientacao text collate CI_AI)",
    "insert into Orientacao_Padrao_Atend values ('Jejum de 12 horas.<br> Trazer coleira.')",
    "create table ocorrencia (Id_Ocorrencia integer primary key, Id_Animal integer, "
    "Id_Tipo_Ocorrencia integer, "
    "Dt_Ocorrencia datetime)",
    "insert into ocorrencia values (1, 1, 2, '2026-01-10 00:00:00')",
    "create table tipo_ocorrencia (Id_Tipo_Ocorrencia integer primary key, Nome text collate "
    "CI_AI, "
    "Ind_Finaliza_Caso text collate CI_AI)",
    "insert into tipo_ocorrencia values (1, 'MORDEDURA', 'N'), (2, 'ÓBITO', 'S')",
    "create table receituario_padrao (Id_Receituario_padrao integer, descricao text collate CI_AI, "
    "Modificado_Por integer, "
    "Modificado_Em datetime)",
    "insert into receituario_padrao values (1, 'Texto padrão', null, null)",
};

// The address base, attached as "padrao".
constexpr const char* kAddressBaseTables[] = {
    "create table padrao.AreaAbrang (COD_AREA_ABRN integer, DES_AREA_ABRN text collate CI_AI, "
    "COD_DITR_SANI integer, "
    "SIT_REGT text collate CI_AI)",
    "insert into padrao.AreaAbrang values (101, 'VILA NOVA', 1, 'A'), (102, 'JARDIM', 2, 'A'), "
    "(103, 'ANTIGA', 1, 'I')",
    "create table padrao.bairro (num_bair integer, nom_bair text collate CI_AI, tip_bair text "
    "collate CI_AI, "
    "tip_clss_bair text collate CI_AI, SIT_REGT text collate CI_AI)",
    "insert into padrao.bairro values (5, 'CENTRO', 'B', 'p', 'A'), (6, 'JARDIM AMÉRICA', 'JD', "
    "'P', 'A'), "
    "(7, 'ÁGUA BRANCA', 'VL', 'o', 'A'), (8, 'BELA VISTA', 'B', 'x', 'I'), (9, 'centro velho', "
    "'B', 'o', 'A')",
    "create table padrao.BairroLogradouro (NUM_BAIR integer, NUM_LOGR integer)",
    "insert into padrao.BairroLogradouro values (5, 10), (9, 10), (6, 20)",
    "create table padrao.logradouro (num_logr integer, nom_logr text collate CI_AI)",
    "insert into padrao.logradouro values (10, 'DAS FLORES'), (20, 'BRASIL')",
    "create table padrao.logradouroimovel (Num_Logr integer, Num_Imov numeric, Val_Cood_X real, "
    "Val_Cood_Y real)",
    "insert into padrao.logradouroimovel values (10, '00120', 1.5, 2.5), (10, '00121', 1.6, 2.6), "
    "(10, '00045', 1.2, 2.2), (10, '00300', 1.9, 2.9), (10, '00100', 1.3, 2.3), (10, '00046', 1.1, "
    "2.1), "
    "(20, '01500', 3.0, 4.0)",
    "create table padrao.ceplogradouro (num_logr integer, num_cep integer, ind_lado_logr text "
    "collate CI_AI, "
    "num_imov_inic numeric, num_imov_fina numeric)",
    "insert into padrao.ceplogradouro values (10, 1001000, 'P', '000002', '000200'), "
    "(10, 1001001, 'I', '000001', '000199'), (10, 1001002, 'P', '000202', '000998')",
    "create table padrao.pesquisaLograd (NUM_LOGR integer, NUM_SEQU_LOGR integer, tip_logr text "
    "collate CI_AI, "
    "nom_logr text collate CI_AI, num_bair integer, nom_bair text collate CI_AI, tip_bair text "
    "collate CI_AI, "
    "tip_clss_bair text collate CI_AI, ind_bair_cord text collate CI_AI)",
    "insert into padrao.pesquisaLograd values (10, 1, 'RUA', 'DAS FLORES', 5, 'CENTRO', 'B', 'p', "
    "'N'), "
    "(20, 1, 'AV', 'BRASIL', 6, 'JARDIM AMÉRICA', 'JD', 'P', 'N'), "
    "(11, 1, 'RUA', 'DAS PALMEIRAS', 7, 'ÁGUA BRANCA', 'VL', 'O', 'N'), "
    "(12, 1, 'TV', 'DAS ACÁCIAS', 8, 'BELA VISTA', 'B', 'x', 'N')",
};

// Maps each catalog name a statement may qualify a table with to the SQLite schema that holds it.
// "padrao" goes to the attached address base and "zooanimais_dsv" to the main database. Every
// rewriter in this file is built from this map, and a catalog missing from it, such as "vendas" in
// rewriteErrors, makes the rewrite fail.
QHash<QString, QString> catalogs() {
    return {{QStringLiteral("padrao"), QStringLiteral("padrao")},
            {QStringLiteral("zooanimais_dsv"), QStringLiteral("main")}};
}

// Renders a result cell for comparison with the expected text. SQL NULL becomes the word NULL, so
// an empty string ("" as in the usuario row with an empty Login) and a null cell give different
// rows.
QString cellText(const QVariant& value) {
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

// The server clock in expected rows and bindings: "{now+N:F}" is today N months on (the +N
// may be left out, N may be negative) in the date format F. "char4 M" is the month padded as
// CHAR(4) pads it; "mes_ano" the month's Portuguese name, " de " and the year.
QString withClock(const QString& text) {
    // Group 1 is the optional signed month offset and group 2 is everything up to the closing
    // brace. For example "{now-1:MM}" gives offset -1 and format "MM", and "{now:yyyy}" gives an
    // empty group 1.
    static const QRegularExpression token(QStringLiteral(R"(\{now([+-]\d+)?:([^}]*)\})"));
    // Indexed by month number minus one, so month 3 picks the third name.
    static const QStringList months{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                    "Maio",     "Junho",     "Julho",    "Agosto",
                                    "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // Works on a copy and rematches from the start after each replacement, because a replacement
    // of a different length shifts every later position. Each pass rewrites the first token that
    // is left.
    QString out = text;
    for (QRegularExpressionMatch m = token.match(out); m.hasMatch(); m = token.match(out)) {
        // An absent offset captures an empty string, which toInt turns into 0, so "{now:F}" means
        // today. QDate::addMonths clamps the day to the end of a shorter month.
        const QDate day = QDate::currentDate().addMonths(m.captured(1).toInt());
        const QString format = m.captured(2);
        // Three cases. "char4 M" left-justifies the month number to width 4 (month 3 gives "3"
        // plus three blanks). "mes_ano" joins the month name, " de " and the four-digit year. Any
        // other text is a Qt date format passed to QDate::toString.
        const QString value = format == u"char4 M" ? QString::number(day.month()).leftJustified(4)
                              : format == u"mes_ano"
                                  ? months[day.month() - 1] + " de " + QString::number(day.year())
                                  : day.toString(format);
        // Replaces exactly the matched span, braces included, so the loop ends when no token is
        // left.
        out.replace(m.capturedStart(), m.capturedLength(), value);
    }
    return out;
}

// "name=value;name=value"
QHash<QString, QString> parseBindings(const QString& text) {
    // A later pair with the same name overwrites an earlier one, because QHash::insert replaces.
    QHash<QString, QString> bindings;
    for (const QString& pair : text.split(u';', Qt::SkipEmptyParts))
        bindings.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    // Empty pairs, as from a trailing ';', are skipped by SkipEmptyParts, so "" gives an empty
    // hash.
    return bindings;
}

// Created only in the ranged database, after the tables. The last two carry the padrao schema
// prefix on the index name, which is how SQLite places an index in an attached database. Their
// table names are then resolved inside that same schema.
constexpr const char* kSearchIndexes[] = {
    "create index ix_proprietario_nome on proprietario (nome)",
    "create index ix_proprietario_documento on proprietario (Num_CPF_CNPJ)",
    "create index ix_proprietario_ci on proprietario (Num_CI)",
    "create index ix_animal_nome on animal (nome)",
    "create index ix_usuario_nome on usuario (nome)",
    "create index ix_perfil_nome on perfil (nome)",
    "create index ix_endereco_logradouro on endereco (NOM_LOGR)",
    "create index padrao.ix_pesquisalograd_nome on pesquisaLograd (nom_logr)",
    "create index padrao.ix_logradouro_nome on logradouro (nom_logr)",
};

// The rows of a batch's last result set, and whether they come in a stated order.
struct Result {
    // One entry per row, with cells joined by '|' in column order, as in "Portal Web|ATENDENTE".
    QStringList rows;
    // Set from the rewritten SQL of the last select, by a case-sensitive search for the text
    // "order by". When it is false, the test sorts both sides before comparing.
    bool ordered = false;
};

// An in-memory database with the server's functions, the fixture and the address base.
class DialectDatabase {
  public:
    // ranged: the searched text columns get indexes, and prefix searches index ranges.
    explicit DialectDatabase(bool ranged = false)
        : name_(QStringLiteral("dialect-%1").arg(++counter_)) {
        // Each instance registers its own named QSQLITE connection, so the plain and ranged
        // databases can be open at the same time. Each ":memory:" open gets its own empty
        // database.
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(QStringLiteral(":memory:"));
        // Setup failures abort the whole test binary instead of failing one row, since no later
        // test could run without the fixture.
        if (!db_.open()) qFatal("cannot open the test database");
        // The QSQLITE driver exposes its native handle in a QVariant. The type name is checked
        // before constData is cast, so a handle of another type never reaches the cast.
        const QVariant handle = db_.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0) qFatal("no native SQLite handle");
        // Must come before any table is created: the fixture columns declare "collate CI_AI", and
        // SQLite rejects a CREATE TABLE that names a collation it does not know.
        if (orbadil::db::registerSqlFunctions(*static_cast<sqlite3* const*>(handle.constData())) !=
            SQLITE_OK)
            qFatal("cannot register the SQL functions");
        // Attached before kAddressBaseTables runs, because those statements create and fill tables
        // through the padrao schema prefix.
        exec(QStringLiteral("attach database ':memory:' as padrao"));
        for (const char* sql : kMainTables) exec(QString::fromUtf8(sql));
        for (const char* sql : kAddressBaseTables) exec(QString::fromUtf8(sql));
        // The plain database stops here, with no extra indexes and the rewriter's default range
        // columns.
        if (!ranged) return;
        // The search indexes are created before rangeColumns reads this connection, and the result
        // goes to this instance's rewriter only.
        for (const char* sql : kSearchIndexes) exec(QString::fromUtf8(sql));
        rewriter_.setRangeColumns(
            orbadil::db::rangeColumns(*static_cast<sqlite3* const*>(handle.constData())));
    }
    // Closes the connection and drops the member's reference before removeDatabase. Qt warns, and
    // keeps the connection, while any QSqlDatabase object still refers to the name.
    ~DialectDatabase() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    // Copies would share name_, and each copy's destructor would remove the same connection.
    DialectDatabase(const DialectDatabase&) = delete;
    DialectDatabase& operator=(const DialectDatabase&) = delete;

    // Hands out the connection so tests can open and roll back transactions around a run.
    QSqlDatabase& db() { return db_; }
    // Read-only access to the rewriter configured for this database's catalogs and range columns.
    const SqliteRewriter& rewriter() const { return rewriter_; }

    // Runs raw SQLite text with no rewriting; used for fixture setup and test inserts. A failure
    // aborts the process with the statement and the driver's error.
    void exec(const QString& sql) {
        QSqlQuery query(db_);
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    }

    // Throws std::runtime_error with SQLite's message when a statement fails.
    Result run(const QString& batch, const QHash<QString, QString>& bindings = {}) {
        // A batch with no select, or with no statements at all, returns this empty, unordered
        // result.
        Result result;
        // rewrite turns one server batch into a list of SQLite statements, each with its SQL and
        // the names of the parameters it uses. It can throw DialectError before any statement
        // runs.
        for (const SqliteStatement& statement : rewriter_.rewrite(batch)) {
            QSqlQuery query(db_);
            // Prepare and exec failures throw instead of aborting, so runtimeErrors can check
            // SQLite's message.
            if (!query.prepare(statement.sql)) fail(query, statement.sql);
            // Each parameter the rewriter reports is bound as ":name". A name missing from
            // bindings gets a default-constructed QString value.
            for (const QString& parameter : statement.parameters)
                query.bindValue(u':' + parameter, bindings.value(parameter));
            if (!query.exec()) fail(query, statement.sql);
            // Inserts, updates and deletes still run, but they do not replace the rows of an
            // earlier select.
            if (!query.isSelect()) continue;
            // Each select replaces the previous result, so only the batch's last select is
            // returned, as in "update perfil set nome = 'X' select nome from perfil".
            result = Result{{}, statement.sql.contains(QStringLiteral("order by"))};
            while (query.next()) {
                QStringList cells;
                // Cells are read by position, and cellText writes NULL for null values.
                for (int i = 0; i < query.record().count(); ++i) cells << cellText(query.value(i));
                result.rows << cells.join(u'|');
            }
        }
        return result;
    }

    // Runs the batch without a transaction, so a statement that writes keeps its change. Used for
    // single-value selects.
    QString scalar(const QString& batch) {
        const Result result = run(batch);
        // Returns the whole first row, joined with '|', or "<no row>" when the last select
        // returned nothing.
        return result.rows.isEmpty() ? QStringLiteral("<no row>") : result.rows.front();
    }

  private:
    // Uses the driver's databaseText (SQLite's own message) and appends the rewritten SQL in
    // brackets. runtimeErrors only checks that the server's message is contained in it.
    [[noreturn]] static void fail(const QSqlQuery& query, const QString& sql) {
        // Throws std::runtime_error, which is what runRolledBack and the tests catch.
        throw std::runtime_error(
            QStringLiteral("%1 [%2]").arg(query.lastError().databaseText(), sql).toStdString());
    }

    // Shared by all instances and only ever incremented, so connection names never repeat within
    // one run.
    static inline int counter_ = 0;
    // Connection name used to register the connection and to remove it in the destructor.
    QString name_;
    QSqlDatabase db_;
    // Each database owns its rewriter. setRangeColumns in the ranged database therefore does not
    // affect the plain one, and statements rewritten for one are cached only in that rewriter.
    SqliteRewriter rewriter_{catalogs()};
};

}  // namespace

// Qt Test class. Every private slot is a test, and a slot ending in _data supplies the rows for
// the slot of the same name. Both databases are built once in initTestCase and shared by every
// test.
class TestDialect : public QObject {
    Q_OBJECT

    std::unique_ptr<DialectDatabase> database_;
    // The database with search indexes and range columns; used only by the "[indexed]" rows of
    // statementsGiveServerRows.
    std::unique_ptr<DialectDatabase> ranged_;

    // Runs the batch and leaves the fixture as it was.
    static Result runRolledBack(DialectDatabase& database, const QString& batch,
                                const QHash<QString, QString>& bindings = {}) {
        // Starts a transaction so that inserts, updates and deletes in the batch are undone. The
        // rollback runs on both paths, which keeps the shared fixture the same for the next data
        // row.
        database.db().transaction();
        try {
            Result result = database.run(batch, bindings);
            database.db().rollback();
            return result;
        } catch (...) {
            database.db().rollback();
            throw;
        }
    }
    // Shorthand for the plain database.
    Result runRolledBack(const QString& batch, const QHash<QString, QString>& bindings = {}) {
        return runRolledBack(*database_, batch, bindings);
    }

  private slots:
    // Built once for the whole class. Tests that change data must roll back, because the same
    // fixture serves every later test.
    void initTestCase() {
        database_ = std::make_unique<DialectDatabase>();
        ranged_ = std::make_unique<DialectDatabase>(true);
    }
    // Destroys both databases, so their connections are removed before the test application exits.
    void cleanupTestCase() {
        database_.reset();
        ranged_.reset();
    }

    // Each statement also runs where its prefix searches get index ranges and its right joins
    // are turned around: the rows must be the same.
    void statementsGiveServerRows_data() {
        // Cases come from the shared statement table. Each has a batch, bindings text with
        // optional clock tokens, and expected rows separated by newlines.
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("bindings");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("ranged");
        // Every case is added twice, first plain and then with " [indexed]" appended to its name.
        // Both rows use the same expected text.
        for (const bool ranged : {false, true})
            for (const auto& c : orbadil::test::kTsqlCases)
                QTest::addRow("%s%s", c.name, ranged ? " [indexed]" : "")
                    << QString::fromUtf8(c.batch) << QString::fromUtf8(c.bindings)
                    << QString::fromUtf8(c.expected) << ranged;
    }
    void statementsGiveServerRows() {
        QFETCH(QString, batch);
        QFETCH(QString, bindings);
        QFETCH(QString, expected);
        QFETCH(bool, ranged);
        Result result;
        try {
            // Clock tokens in the bindings are replaced before parsing, so a binding can hold a
            // date relative to today.
            result = runRolledBack(ranged ? *ranged_ : *database_, batch,
                                   parseBindings(withClock(bindings)));
        } catch (const std::exception& e) {
            // QFAIL returns from the test, so the comparison below is skipped when the batch
            // fails.
            QFAIL(e.what());
        }
        // Expected text gets the same clock substitution, and each line is one row in the '|'
        // format of run.
        QStringList wanted = withClock(expected).split(u'\n');
        // Without "order by" the order of result rows is not fixed, so both lists are sorted and
        // compared as multisets. An ordered result must match line for line.
        if (!result.ordered) {
            result.rows.sort();
            wanted.sort();
        }
        QCOMPARE(result.rows, wanted);
    }

    // Single values, each as the server gives it for "select <expression>".
    void expressions_data() {
        // Each row's name is the expression itself, and the whole test runs "select " plus that
        // expression on the plain database.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* expression, const char* expected) {
            QTest::newRow(expression)
                << QString::fromUtf8(expression) << QString::fromUtf8(expected);
        };
        // '+' by the operands' types.
        row("'abc' + 'def'", "abcdef");
        // A number on either side makes '+' numeric and the text is converted, so 1 + '2' gives 3.
        // Two text operands, as in the row above, concatenate.
        row("1 + '2'", "3");
        row("'10' + 5", "15");
        row("2 + 3 * 4", "14");
        row("(2 + 3) * 4", "20");
        // NULL on either side of '+' gives NULL, for concatenation as well as for addition.
        row("'a' + null", "NULL");
        row("null + 1", "NULL");
        row("cast(5 as varchar) + 'x'", "5x");
        row("'n' + cast(2 + 3 as varchar) + 'm'", "n5m");
        row("10 - '4'", "6");
        row("-5 + 2", "-3");
        // Integer division truncates, so 7 / 2 gives 3.
        row("7 / 2", "3");
        row("7 % 3", "1");
        // Adding a number to a datetime adds that many days and keeps the time of day.
        row("convert(datetime, '2026-03-05 14:30:00') + 1", "2026-03-06 14:30:00");
        row("convert(datetime, '01/03/2026', 103) - 1", "2026-02-28 00:00:00");
        // In fixture row 1, Telefone_Recado is null, so the whole concatenation is NULL. The next
        // row joins two non-null phones with " / ".
        row("(select Telefone_Recado + ' / ' + Telefone_Celular from proprietario where "
            "Id_Proprietario = 1)",
            "NULL");
        row("(select Telefone_Residencial + ' / ' + Telefone_Celular from proprietario where "
            "Id_Proprietario = 1)",
            "(11)3333-4444 / (11)98888-7777");
        row("(select Id_Proprietario + 1 from proprietario where Id_Proprietario = 2)", "3");
        // The fixture's highest Id_vacina is 3, so this gives 4.
        row("(select max(Id_vacina) + 1 from vacina)", "4");
        // convert and cast.
        row("convert(varchar, convert(datetime, '2026-02-01 00:00:00'), 103)", "01/02/2026");
        row("convert(char(10), convert(datetime, '05/03/2026 14:30', 103), 120)", "2026-03-05");
        row("convert(varchar(30), convert(datetime, '05/03/2026 14:30:15', 103), 120)",
            "2026-03-05 14:30:15");
        // The default style is month abbreviation, day padded to two, year, and a 12-hour time
        // with AM/PM. char(20) pads the 19 characters of the result with one trailing blank.
        row("convert(char(20), convert(datetime, '05/03/2026 09:05', 103))",
            "Mar  5 2026  9:05AM ");
        row("cast(convert(datetime, '25/12/2026 21:40', 103) as varchar)", "Dec 25 2026  9:40PM");
        row("substring(convert(char(30), convert(datetime, '02/03/2026 08:30', 103)), 12, 6)",
            "  8:30");
        row("'[' + convert(char(5), 'ab') + ']'", "[ab   ]");
        row("convert(varchar(3), 'abcdef')", "abc");
        // A number too long for the char length becomes "*", not a truncated number. A number that
        // fits, as in the next row, is padded with blanks.
        row("cast(12 as char(1))", "*");
        row("cast(7 as char(3)) + '|'", "7  |");
        row("convert(int, ' 42 ')", "42");
        row("convert(int, 7.9)", "7");
        row("cast('2026' as int) + 1", "2027");
        // Fractional seconds are dropped from the output and not rounded, so 58.500 shows as 58.
        row("convert(datetime, '31/12/2026 23:59:58.500', 103)", "2026-12-31 23:59:58");
        row("convert(date, '05/03/2026 14:30', 103)", "2026-03-05 00:00:00");
        row("convert(datetime, '03/05/2026', 101)", "2026-03-05 00:00:00");
        row("convert(datetime, '2026-03-05')", "2026-03-05 00:00:00");
        // decimal(10,2) rounds half away from zero: 2.345 gives 2.35.
        row("convert(decimal(10,2), '2.345')", "2.35");
        // Text functions.
        row("str(2026)", "      2026");
        row("ltrim(str(2026))", "2026");
        row("str(3.14159, 6, 2)", "  3.14");
        // With no decimals, 2.5 rounds to 3 before padding to width 10.
        row("str(2.5)", "         3");
        // A value wider than the requested width gives that many asterisks: 123456 in width 3
        // gives "***".
        row("str(123456, 3)", "***");
        // len ignores trailing blanks and counts characters, not UTF-8 bytes: 'ação' has 4.
        row("len('abc   ')", "3");
        row("len('ação')", "4");
        row("len(12345)", "5");
        row("substring('abcdef', 2, 3)", "bcd");
        // A start of 0 still covers positions 0 to 2, and only 1 and 2 exist, so the result is
        // "ab".
        row("substring('abcdef', 0, 3)", "ab");
        row("substring('ação', 2, 2)", "çã");
        // charindex matches without regard to case: 'b' is found at position 2 of 'ABC'.
        row("charindex('b', 'ABC')", "2");
        // It also ignores accents, so 'ç' matches the 'C' at position 2 before the accented word
        // is reached.
        row("charindex('ç', 'ACAO ação')", "2");
        row("charindex('x', 'abc')", "0");
        row("left('abcdef', 2) + right('abcdef', 2)", "abef");
        row("replace('Ação Social', 'ACAO', 'X')", "X Social");
        row("replace('a-b-c', '-', '')", "abc");
        row("replace('985 000 123', ' ', '')", "985000123");
        // Matching ignores case: 'AN' matches both "an" in "Banana", giving "B", "é", "é", "a".
        row("replace('Banana', 'AN', 'é')", "Bééa");
        // Matches are taken left to right without overlap, so "aaa" gives one replacement and a
        // leftover "a".
        row("replace('aaa', 'aa', 'b')", "ba");
        row("replace('ab', 'abc', 'x')", "ab");
        // Numeric arguments are converted to text first, so 12 with 1 replaced by 'x' gives "x2".
        row("replace(12, 1, 'x')", "x2");
        row("upper('ação é útil')", "AÇÃO É ÚTIL");
        row("lower('ÁRVORE Ç')", "árvore ç");
        row("space(3) + 'x'", "   x");
        row("replicate('ab', 3)", "ababab");
        row("isnull(null, 'padrão')", "padrão");
        row("coalesce(null, null, 3)", "3");
        row("rtrim(ltrim('  x  ')) + '|'", "x|");
        // Dates: weeks start on Sunday, weekday 1 is Sunday.
        row("datepart(weekday, convert(datetime, '08/03/2026', 103))", "1");
        row("datepart(dw, convert(datetime, '07/03/2026', 103))", "7");
        // The week holding the first day of the year is week 1. A new week starts on each Sunday,
        // so the row for the fourth day expects week 2, and the last day of this year is in week
        // 53.
        row("datepart(week, convert(date, '01/01/2026', 103))", "1");
        row("datepart(week, convert(date, '03/01/2026', 103))", "1");
        row("datepart(week, convert(date, '04/01/2026', 103))", "2");
        row("datepart(wk, convert(date, '31/12/2026', 103))", "53");
        row("datepart(dayofyear, convert(date, '01/03/2026', 103))", "60");
        row("datepart(hour, convert(datetime, '01/03/2026 17:45', 103))", "17");
        row("datepart(mi, convert(datetime, '01/03/2026 17:45', 103))", "45");
        row("datepart(quarter, convert(datetime, '01/08/2026', 103))", "3");
        row("day(convert(datetime, '05/03/2026', 103)) + month(convert(datetime, '05/03/2026', "
            "103))",
            "8");
        row("year(convert(datetime, '05/03/2026', 103))", "2026");
        // Adding a month that has no matching day clamps to the last day of the shorter month. A
        // leap day plus one year does the same.
        row("dateadd(m, 1, convert(datetime, '31/01/2026', 103))", "2026-02-28 00:00:00");
        row("dateadd(day, -1, convert(datetime, '01/03/2026', 103))", "2026-02-28 00:00:00");
        row("dateadd(year, 1, convert(datetime, '29/02/2024', 103))", "2025-02-28 00:00:00");
        row("dateadd(hh, 5, convert(datetime, '31/12/2026 22:00', 103))", "2027-01-01 03:00:00");
        row("dateadd(week, 2, convert(datetime, '01/03/2026', 103))", "2026-03-15 00:00:00");
        // datediff counts boundaries crossed, not elapsed time. Two minutes across midnight is 1
        // day, and one day across New Year is 1 year.
        row("datediff(day, convert(datetime, '31/12/2025 23:59', 103), convert(datetime, "
            "'01/01/2026 00:01', 103))",
            "1");
        row("datediff(year, convert(datetime, '31/12/2025', 103), convert(datetime, '01/01/2026', "
            "103))",
            "1");
        row("datediff(month, convert(datetime, '31/01/2026', 103), convert(datetime, '01/03/2026', "
            "103))",
            "2");
        // Week boundaries fall before each Sunday. Saturday to the next Sunday counts 1, and
        // Sunday to the following Saturday counts 0.
        row("datediff(week, convert(datetime, '07/03/2026', 103), convert(datetime, '08/03/2026', "
            "103))",
            "1");
        row("datediff(week, convert(datetime, '08/03/2026', 103), convert(datetime, '14/03/2026', "
            "103))",
            "0");
        row("datediff(hour, convert(datetime, '01/03/2026 10:59', 103), convert(datetime, "
            "'01/03/2026 11:00', 103))",
            "1");
        row("datediff(minute, convert(datetime, '01/03/2026 10:00:59', 103), convert(datetime, "
            "'01/03/2026 10:01:00', 103))",
            "1");
        // Comparisons and patterns the server's way.
        row("case when 'JOSÉ' = 'jose' then 1 else 0 end", "1");
        row("case when 'abc  ' = 'ABC' then 1 else 0 end", "1");
        row("case when 'José' like 'jos%' then 1 else 0 end", "1");
        row("case when 'b' like '[a-c]' then 1 else 0 end", "1");
        // year() returns a number, and comparing it with '2026' is numeric, as is len with '3'.
        row("case when year(convert(date, '05/03/2026', 103)) = '2026' then 1 else 0 end", "1");
        row("case when len('abc') = '3' then 1 else 0 end", "1");
        row("case 'ÉDEN' when 'eden' then 'igual' else 'diferente' end", "igual");
        // Only 'Centro' and 'Zona Norte' start with c or z. The accented first letter of 'Ábaco
        // Sul' counts as a.
        row("(select count(*) from unidade_trabalho where nome like '[cz]%')", "2");
        // 'Nível Central', uppercased, still equals 'nivel central' under CI_AI, so it counts
        // together with 'Centro'.
        row("(select count(*) from unidade_trabalho where upper(nome) in ('CENTRO', 'nivel "
            "central'))",
            "2");
        // The integer column's average stays an integer: (10 + 5 + 8) / 3 = 23 / 3 gives 7.
        row("(select avg(Qt_vaga_disponivel_geral) from Mapa_disponibilidade_agenda)", "7");
        // atendimento holds owners 1, 1, 2, 2, 4 and 3, which are four distinct values.
        row("(select count(distinct Id_Proprietario) from atendimento)", "4");
    }
    void expressions() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        try {
            // Expression rows use the plain database with no transaction; all of them only read.
            QCOMPARE(database_->scalar(QStringLiteral("select ") + expression), expected);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The collation: equal without regard to case, accents and trailing blanks; ordered that way.
    void collation_data() {
        // expected is 0 for equal, -1 when left sorts first and 1 when it sorts after, matching
        // the CASE in collation().
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("expected");
        QTest::newRow("case") << "JOSÉ"
                              << "josé" << 0;
        QTest::newRow("accents") << "Ação"
                                 << "acao" << 0;
        QTest::newRow("cedilla and grave") << "Çà"
                                           << "ca" << 0;
        QTest::newRow("tilde") << "São Paulo"
                               << "SAO PAULO" << 0;
        QTest::newRow("trailing blanks") << "abc   "
                                         << "ABC" << 0;
        // Blank-only text equals the empty string, since trailing blanks are ignored.
        QTest::newRow("only blanks") << ""
                                     << "   " << 0;
        // A decomposed 'a' followed by a combining acute compares equal to the precomposed 'Á'.
        QTest::newRow("combining accent") << QString::fromUtf8("a\u0301gua") << "Água" << 0;
        // Accents and case do not change order: 'Ábaco' sorts as "abaco", before "bola", and
        // "zebra" sorts after "arvore".
        QTest::newRow("accented first letter sorts as its letter") << "Ábaco"
                                                                   << "Bola" << -1;
        QTest::newRow("lower case sorts with upper case") << "zebra"
                                                          << "Árvore" << 1;
        QTest::newRow("prefix first") << "abc"
                                      << "abcd" << -1;
        // Once the accent is ignored, "erica" extends "eric", and the longer text sorts after.
        QTest::newRow("accent inside, longer") << "Érica"
                                               << "eric" << 1;
        // Only trailing blanks are ignored. An inner or leading blank sorts before letters, so "a
        // b" < "ab" and " a" < "a".
        QTest::newRow("blank inside counts") << "a b"
                                             << "ab" << -1;
        QTest::newRow("leading blank counts") << " a"
                                              << "a" << -1;
        QTest::newRow("digits before letters") << "9a"
                                               << "Ab" << -1;
    }
    // One select returns 0, -1 or 1. ":a" appears twice and shares one binding. The explicit
    // COLLATE on the right operand decides the comparison, because in SQLite an explicit collation
    // on either side wins.
    void collation() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, expected);
        QSqlQuery query(database_->db());
        QVERIFY(
            query.prepare(QStringLiteral("select case when :a = :b collate CI_AI then 0 "
                                         "when :a < :b collate CI_AI then -1 else 1 end")));
        query.bindValue(QStringLiteral(":a"), left);
        query.bindValue(QStringLiteral(":b"), right);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        QCOMPARE(query.value(0).toInt(), expected);
    }

    // like(pattern, text) with the server's patterns, blind to case and accents.
    void like_data() {
        // Runs through SQLite's LIKE operator, which SQLite implements as like(pattern, text). The
        // registered function gives it the server's brackets and ignores case and accents.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("prefix, accents") << "José da Silva"
                                         << "jose%" << true;
        QTest::newRow("suffix") << "José da Silva"
                                << "%SILVA" << true;
        QTest::newRow("inside, accent in pattern") << "Situacao"
                                                   << "%ção%" << true;
        QTest::newRow("one character") << "josé"
                                       << "JOS_" << true;
        // '_' needs exactly one character, so three letters cannot match "JOS_".
        QTest::newRow("one character, none left") << "jos"
                                                  << "JOS_" << false;
        QTest::newRow("range") << "Bola"
                               << "[a-c]%" << true;
        // The accented 'Á' falls inside the range a–b.
        QTest::newRow("range, accented text") << "Ábaco"
                                              << "[a-b]%" << true;
        QTest::newRow("negated range") << "Bola"
                                       << "[^a-c]%" << false;
        QTest::newRow("set") << "casa"
                             << "[bcd]asa" << true;
        QTest::newRow("digit anywhere") << "rua 12"
                                        << "%[0-9]%" << true;
        // "[[]" is a set holding only '[', so it matches a literal bracket, and the rest matches
        // "x]".
        QTest::newRow("bracket as itself") << "[x]"
                                           << "[[]x]" << true;
        // A '[' with no closing ']' is taken as a plain character.
        QTest::newRow("unclosed bracket is itself") << "a["
                                                    << "a[" << true;
        QTest::newRow("many percent signs") << "abc"
                                            << "%%a%%c%%" << true;
        // The first '%' must give back characters: it first takes only "aX", then must extend for
        // "b" and "c" to fit.
        QTest::newRow("backtracking") << "aXbXc"
                                      << "a%b%c" << true;
        QTest::newRow("no match") << "aXXc"
                                  << "a%b" << false;
        // '%' matches the empty text, while '_' still needs one character.
        QTest::newRow("empty text") << ""
                                    << "%" << true;
        QTest::newRow("empty text, one character") << ""
                                                   << "_" << false;
        // Unlike '=', LIKE counts the text's trailing blanks, so "abc  " does not match "abc".
        QTest::newRow("trailing blanks of the text count") << "abc  "
                                                           << "abc" << false;
        QTest::newRow("whole text") << "ABC"
                                    << "abc" << true;
    }
    // The text and pattern are bound as parameters, so no rewriting happens. The result comes
    // straight from the registered SQLite function.
    void like() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QSqlQuery query(database_->db());
        QVERIFY(query.prepare(QStringLiteral("select :text like :pattern")));
        query.bindValue(QStringLiteral(":text"), text);
        query.bindValue(QStringLiteral(":pattern"), pattern);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        QCOMPARE(query.value(0).toBool(), matches);
    }

    // "escape '!'" makes "!%" a literal percent sign, so only text ending in a real '%' matches.
    void likeWithEscapeAndNull() {
        QCOMPARE(
            database_->scalar("select case when '10%' like '10!%' escape '!' then 1 else 0 end"),
            "1");
        QCOMPARE(
            database_->scalar("select case when '100' like '10!%' escape '!' then 1 else 0 end"),
            "0");
        // A NULL operand makes LIKE NULL, and NOT of NULL is also NULL. Neither branch is taken,
        // and the CASE without ELSE gives NULL.
        QCOMPARE(database_->scalar(
                     "select case when null like 'a%' then 1 when not (null like 'a%') then 0 end"),
                 "NULL");
    }

    // Conversions that the server refuses fail the statement with the server's message.
    void runtimeErrors_data() {
        // Each row gives the server's English error text, and the failure must contain it.
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("message");
        // A non-numeric text next to an int column is converted to int and fails, instead of
        // concatenating.
        QTest::newRow("text that is not a number next to a number")
            << "select Id_Proprietario + ' - ' from proprietario"
            << "Conversion failed when converting the varchar value ' - ' to data type int.";
        QTest::newRow("convert of text to int")
            << "select convert(int, '12a')"
            << "Conversion failed when converting the varchar value '12a' to data type int.";
        QTest::newRow("text that is not a date")
            << "select convert(datetime, '31/02/2026', 103)"
            << "Conversion failed when converting date and/or time from character string.";
        QTest::newRow("negative substring length")
            << "select substring('abc', 1, -1)"
            << "Invalid length parameter passed to the substring function.";
        // 3000000000 exceeds the 32-bit int maximum of 2147483647, which is reported as an
        // overflow and not a conversion failure.
        QTest::newRow("text too big for an int")
            << "select convert(int, '3000000000')"
            << "The conversion of the varchar value '3000000000' overflowed an int column.";
        // 40000 is above the smallint maximum of 32767.
        QTest::newRow("number too big for a smallint")
            << "select cast(40000 as smallint)"
            << "Arithmetic overflow error converting expression to data type smallint.";
        // Text minus text has no meaning, unlike text plus text, which concatenates.
        QTest::newRow("text minus text")
            << "select 'a' - 'b'"
            << "Operand data type varchar is invalid for subtract operator.";
    }
    // The rewrite succeeds and the error comes from SQLite while the statement runs, thrown by
    // DialectDatabase::fail.
    void runtimeErrors() {
        QFETCH(QString, batch);
        QFETCH(QString, message);
        try {
            database_->run(batch);
            QFAIL("the statement ran");
        } catch (const std::runtime_error& e) {
            // e.what() also holds the rewritten SQL in brackets, so the check is containment.
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    // What the embedded database cannot do is refused before anything runs, and named.
    void rewriteErrors_data() {
        // Messages are in Portuguese and come from DialectError. Refused constructs share one
        // prefix followed by the offending text.
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("message");
        const QString unsupported =
            QStringLiteral("Construção SQL não suportada no banco embutido: ");
        // A nonzero row limit is refused, while "set rowcount 0" is dropped (see
        // batchesSplitIntoStatements).
        QTest::newRow("row limit")
            << "select nome from perfil\nset rowcount 5" << unsupported + "set rowcount 5";
        QTest::newRow("unknown catalog")
            << "select * from vendas..pedido"
            << QStringLiteral("Catálogo desconhecido no banco embutido: vendas");
        QTest::newRow("unterminated text")
            << "select * from perfil where nome = 'abc"
            << QStringLiteral("Texto sem aspas de fechamento na instrução SQL: 'abc");
        QTest::newRow("unterminated double-quoted text")
            << "select \"abc" << QStringLiteral("Texto sem aspas de fechamento");
        QTest::newRow("unterminated bracket")
            << "select [nome from perfil" << QStringLiteral("Nome entre colchetes sem fechamento");
        QTest::newRow("unterminated comment")
            << "select 1 /* fim" << QStringLiteral("Comentário /* sem fechamento");
        QTest::newRow("variable") << "select @total" << unsupported + "@total";
        QTest::newRow("procedure call") << "exec sp_who" << unsupported + "exec";
        // top with percent is refused, and so is top in a union.
        QTest::newRow("top percent")
            << "select top 10 percent * from perfil" << unsupported + "top 10 percent";
        QTest::newRow("top in a union")
            << "select top 1 nome from perfil union select nome from form"
            << unsupported + "top em consulta com union";
        QTest::newRow("unknown function") << "select newid()" << unsupported + "função newid";
        QTest::newRow("unknown conversion")
            << "select convert(xml, nome) from perfil" << unsupported + "conversão para xml";
        QTest::newRow("unknown date part")
            << "select datepart(xx, getdate())" << unsupported + "datepart(xx, ...)";
        QTest::newRow("select into")
            << "select * into copia from perfil" << unsupported + "select ... into";
        QTest::newRow("open parenthesis") << "select nome from perfil where (id_perfil = 1"
                                          << QStringLiteral("Instrução SQL incompleta.");
        QTest::newRow("stray parenthesis")
            << "select nome from perfil)" << QStringLiteral("Instrução SQL inválida perto de ')'");
        // The whole batch is refused even though the delete before the bad statement could be
        // rewritten, so nothing runs.
        QTest::newRow("refused second statement")
            << "delete from perfil where Id_Perfil = 2\nselect convert(xml, 1)"
            << unsupported + "conversão para xml";
        QTest::newRow("missing end")
            << "select case when 1 = 1 then 'a' from perfil"
            << QStringLiteral("Instrução SQL inválida: falta 'end' perto de 'from'");
    }
    // Uses a fresh rewriter with no database, since these errors arise before SQLite is reached.
    void rewriteErrors() {
        QFETCH(QString, batch);
        QFETCH(QString, message);
        SqliteRewriter rewriter(catalogs());
        try {
            const auto statements = rewriter.rewrite(batch);
            // When the rewrite succeeds by mistake, the first rewritten statement (empty if there
            // is none) is shown in the failure.
            QFAIL(qPrintable(QStringLiteral("rewritten as: ") + statements.value(0).sql));
        } catch (const DialectError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    // Statements written one after the other run one after the other.
    void batchesSplitIntoStatements_data() {
        // Counts statements only; nothing is run.
        QTest::addColumn<QString>("batch");
        QTest::addColumn<int>("statements");
        // Two deletes with no separator are split where the second "delete" starts a new
        // statement.
        QTest::newRow("two deletes") << " delete from endereco_animal  where id_animal = 5 delete "
                                        "from endereco  where id_endereco = 7"
                                     << 2;
        // A select feeding an insert stays part of the insert, while a select after "values (...)"
        // starts a second statement.
        QTest::newRow("insert ... select")
            << "insert into perfil (Id_Perfil, Nome) select Id_Form, Nome from form" << 1;
        QTest::newRow("insert ... values, then select")
            << "insert into perfil (Id_Perfil) values (9) select 1" << 2;
        QTest::newRow("union") << "select nome from perfil union select nome from form union all "
                                  "select nome from usuario"
                               << 1;
        // The "set" of an update does not start a statement, but a select after it does.
        QTest::newRow("update ... set") << "update perfil set nome = 'X' where Id_Perfil = 2" << 1;
        QTest::newRow("update then select")
            << "update perfil set nome = 'X' select nome from perfil" << 2;
        QTest::newRow("subquery")
            << "select nome from perfil where Id_Perfil in (select Id_Perfil from usuario)" << 1;
        // A parenthesized select is a subquery and never splits the statement.
        QTest::newRow("update with a subquery")
            << "update perfil set Nome = (select max(nome) from form)" << 1;
        QTest::newRow("set rowcount 0 is dropped")
            << "select nome from perfil\nset rowcount 0" << 1;
        // A trailing semicolon does not add an empty statement.
        QTest::newRow("semicolons") << "select 1; select 2;" << 2;
        // Comments and empty input give no statements at all.
        QTest::newRow("only a comment") << "-- nada a fazer\n/* nem isto */" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    // Uses the rewriter's public rewrite with its own fresh instance, so no earlier cache affects
    // the count.
    void batchesSplitIntoStatements() {
        QFETCH(QString, batch);
        QFETCH(int, statements);
        SqliteRewriter rewriter(catalogs());
        QCOMPARE(rewriter.rewrite(batch).size(), statements);
    }

    // Each top becomes a limit at the end of its own select. The scalar subquery picks the lowest
    // Id_Perfil, 2, which is ATENDENTE. The IN list picks the two last names in descending order,
    // 'Zona Norte' and 'Portal Web'. The outer order then puts 'Portal Web' first.
    void topGoesToTheEndOfItsOwnSelect() {
        const QString batch = QStringLiteral(
            "select Nome, (select top 1 Nome from perfil order by Id_Perfil) as primeiro from "
            "unidade_trabalho\n"
            "where Id_Unidade_Trabalho in (select top (2) Id_Unidade_Trabalho from "
            "unidade_trabalho order by Nome desc)\n"
            "order by Nome");
        QCOMPARE(runRolledBack(batch).rows,
                 (QStringList{"Portal Web|ATENDENTE", "Zona Norte|ATENDENTE"}));
    }

    // Parameters are listed per statement in first-appearance order, each once. A name inside
    // quotes is text, and the name keeps its case as written.
    void parametersAreReportedPerStatement() {
        SqliteRewriter rewriter(catalogs());
        const auto statements = rewriter.rewrite(QStringLiteral(
            "update perfil set Nome = :pNome where Id_Perfil = :pId and Nome <> :pNome\n"
            "select ':pTexto', Nome from perfil where Id_Perfil = :pId or Descricao = :PNOME2"));
        QCOMPARE(statements.size(), 2);
        // pNome appears twice in the update but is listed once, before pId.
        QCOMPARE(statements[0].parameters, (QStringList{"pNome", "pId"}));
        // ':pTexto' is a text literal, so the second statement has only pId and PNOME2.
        QCOMPARE(statements[1].parameters, (QStringList{"pId", "PNOME2"}));
    }

    // Quotes, comment marks and semicolons inside text are text.
    void quotedTextNeverSplitsOrEnds() {
        const QString batch = QStringLiteral(
            "select 'it''s -- not a comment; select nor an end' as a, \"say \"\"oi\"\"; -- x\" as "
            "b -- a real one\n"
            "from perfil where Nome = 'ADMINISTRADOR' /* ; select */");
        SqliteRewriter rewriter(catalogs());
        // The semicolon inside the quotes and the one inside the block comment do not split the
        // batch.
        QCOMPARE(rewriter.rewrite(batch).size(), 1);
        // The double-quoted token comes back as a text value with its doubled quotes made single.
        QCOMPARE(runRolledBack(batch).rows,
                 QStringList{
                     QStringLiteral("it's -- not a comment; select nor an end|say \"oi\"; -- x")});
    }

    // Accents are stripped from names only: the table, the column and the unquoted alias lose
    // them. Single-quoted text, including the quoted alias, keeps them.
    void textLiteralsKeepTheirAccentsWhileNamesLoseThem() {
        const QString batch = QStringLiteral(
            "select Nome as 'Proprietário', 'Situação' as situação from proprietário "
            "where id_proprietário = 1");
        SqliteRewriter rewriter(catalogs());
        const QString sql = rewriter.rewrite(batch).value(0).sql;
        QVERIFY2(sql.contains(QStringLiteral("'Proprietário'")) &&
                     sql.contains(QStringLiteral("'Situação'")),
                 qPrintable(sql));
        QVERIFY2(sql.contains(QStringLiteral("as situacao")) &&
                     sql.contains(QStringLiteral("from proprietario")),
                 qPrintable(sql));
        // The owner name of row 1 and the literal text, with its accents.
        QCOMPARE(runRolledBack(batch).rows, QStringList{QStringLiteral("JOSÉ DA SILVA|Situação")});
    }

    // A second rewrite of the same batch, and a rewrite that skips the cache, must give the same
    // SQL and parameters. "set rowcount 0" is dropped, which leaves one statement.
    void cacheReturnsTheSameStatements() {
        SqliteRewriter rewriter(catalogs());
        const QString batch =
            QStringLiteral("select top 1 nome from perfil\norder by nome\nset rowcount 0");
        const auto first = rewriter.rewrite(batch);
        const auto second = rewriter.rewrite(batch);
        const auto fresh = rewriter.rewriteUncached(batch);
        QCOMPARE(first.size(), 1);
        for (const auto& other : {second, fresh}) {
            QCOMPARE(other.size(), first.size());
            QCOMPARE(other[0].sql, first[0].sql);
            QCOMPARE(other[0].parameters, first[0].parameters);
        }
        // A refused batch is refused every time.
        QVERIFY_THROWS_EXCEPTION(DialectError, rewriter.rewrite(QStringLiteral("set rowcount 1")));
        QVERIFY_THROWS_EXCEPTION(DialectError, rewriter.rewrite(QStringLiteral("set rowcount 1")));
    }

    // getdate returns local time in the stored text format, with whole seconds. The one-second
    // margins on both sides cover the truncation of seconds and the time the query takes.
    void getdateIsLocalTimeAsStored() {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QString text = database_->scalar(QStringLiteral(" select getDate() as Date "));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        const QDateTime now = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(now.isValid() && now >= before && now <= after, qPrintable(text));
    }

    // The copy dialog's month: char(4) keeps the server's padding.
    void monthOfTheCopyDialog() {
        // The expected month is computed the way the withClock "char4 M" token computes it:
        // left-justified to width 4, with the year in full.
        const QDate month = QDate::currentDate().addMonths(2);
        const QString batch = QStringLiteral(
            "select  CAST(MONTH(DATEADD(m,2,getdate())) AS CHAR(4)) as mes, "
            "CAST(YEAR(DATEADD(m,2,getdate())) AS CHAR(4))  as ano");
        QCOMPARE(runRolledBack(batch).rows, QStringList{QStringLiteral("%1|%2").arg(
                                                QString::number(month.month()).leftJustified(4),
                                                QString::number(month.year()))});
    }

    // The map's month summary reads the server clock's month.
    void monthSummaryOfTheMap() {
        // Inserts two slots at the same moment in the current month, so the summary's filter on
        // the server clock's month finds them and grouping merges them into one row.
        const QDate today = QDate::currentDate();
        const QString slot = QDateTime(QDate(today.year(), today.month(), 9), QTime(8, 0))
                                 .toString("yyyy-MM-dd HH:mm:ss");
        // The same month names the query's CASE builds, used to derive the expected "mes_ano"
        // cell.
        static const QStringList months{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
        QStringList lines{
            QStringLiteral(
                " select ut.Nome, md.Id_unidade_trabalho, md.Data_hora_disponibilidade, "),
            "DATEPART(year,Data_hora_disponibilidade) as ano, ",
            "DATEPART(MONTH,Data_hora_disponibilidade) as mes, ",
            "md.COD_AREA_ABRN,aa.DES_AREA_ABRN, ",
            "SUM(Qt_vaga_disponivel_geral) as total_Qt_vaga_disponivel_geral, ",
            "SUM(Qt_vaga_disp_f_grande_porte) as total_Qt_vaga_disp_f, ",
            "SUM(Qt_vaga_usada_geral) as total_Qt_vaga_usada_geral, ",
            "SUM(Qt_vaga_usada_f_grande_porte) as total_Qt_vaga_usada_f, ",
            "CASE "};
        // One WHEN per month, each joining the month name, " de " and the unpadded year.
        for (int n = 1; n <= 12; ++n)
            lines << QStringLiteral(
                         "   WHEN MONTH(Data_hora_disponibilidade) = %1 THEN '%2 de '"
                         "+ ltrim(STR(YEAR(Data_hora_disponibilidade))) ")
                         .arg(n)
                         .arg(months[n - 1]);
        // Lines are joined with '\n', so the "--" comment line ends at its newline. Without it,
        // everything after the comment would be commented out. "Padrao..AreaAbrang" is resolved
        // through catalogs().
        lines
            << "END as mes_ano "
            << "from Mapa_disponibilidade_agenda md "
            << "left join Unidade_Trabalho ut on (ut.Id_Unidade_Trabalho = md.Id_unidade_trabalho) "
            << "left join Padrao..AreaAbrang aa on (md.COD_AREA_ABRN = aa.COD_AREA_ABRN) "
            << "where DATEPART(year,Data_hora_disponibilidade) = DATEPART(year,GETDATE()) "
            << "  and DATEPART(MONTH,Data_hora_disponibilidade) = DATEPART(MONTH,GETDATE()) "
            << " -- and ut.Id_Unidade_Trabalho = 2 "
            << "group by ut.Nome, md.Id_unidade_trabalho, md.Data_hora_disponibilidade, "
            << "DATEPART(year,Data_hora_disponibilidade), "
            << "DATEPART(MONTH,Data_hora_disponibilidade), "
            << "md.COD_AREA_ABRN,aa.DES_AREA_ABRN "
            << "order by ut.Nome, md.Id_unidade_trabalho, md.Data_hora_disponibilidade, "
            << "DATEPART(year,Data_hora_disponibilidade), "
            << "DATEPART(MONTH,Data_hora_disponibilidade), "
            << "md.COD_AREA_ABRN,aa.DES_AREA_ABRN ";
        // The insert and the batch share one transaction. runRolledBack cannot be used here,
        // because the rows must be inserted before the batch runs.
        database_->db().transaction();
        database_->exec(
            QStringLiteral(
                "insert into mapa_disponibilidade_agenda (Id_Mapa_disponibilidade_agenda, "
                "Id_unidade_trabalho, Id_tipo_procedimento, Data_hora_disponibilidade, "
                "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, Qt_vaga_usada_geral, "
                "Qt_vaga_usada_f_grande_porte, Id_Especie, COD_AREA_ABRN) values "
                "(10, 2, 12, '%1', 4, 1, 1, 0, 1, 102), (11, 2, 12, '%1', 3, 0, 2, 0, 2, 102)")
                .arg(slot));
        Result result;
        try {
            // Expected sums: general 4 + 3 = 7, large-size 1 + 0 = 1, used 1 + 2 = 3, large used 0
            // + 0 = 0. Unit 2 is 'Zona Norte' and area 102 is 'JARDIM'.
            result = database_->run(lines.join(u'\n'));
        } catch (const std::exception& e) {
            // Rolls back before QFAIL, because QFAIL returns and the rollback after the try would
            // be skipped.
            database_->db().rollback();
            QFAIL(e.what());
        }
        database_->db().rollback();
        QCOMPARE(result.rows,
                 QStringList{QStringLiteral("Zona Norte|2|%1|%2|%3|102|JARDIM|7|1|3|0|%4 de %2")
                                 .arg(slot)
                                 .arg(today.year())
                                 .arg(today.month())
                                 .arg(months[today.month() - 1])});
    }

    // The same functions as a loadable extension, for the sqlite3 shell and the ODBC driver.
    void extensionLoadsIntoPlainSqlite() {
        // The folder holding the built extension comes from the environment; without it, the test
        // is skipped, not failed.
        const QString folder = qEnvironmentVariable("ORBADIL_BUILD_DIR");
        if (folder.isEmpty()) QSKIP("ORBADIL_BUILD_DIR is not set");
        sqlite3* handle = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &handle), SQLITE_OK);
        // Closes the handle on every exit, including the early returns of a failed QCOMPARE or
        // QVERIFY2.
        const auto close = qScopeGuard([&] { sqlite3_close(handle); });
        // SQLite turns extension loading off by default, so it must be enabled on this handle
        // first.
        sqlite3_enable_load_extension(handle, 1);
        char* error = nullptr;
        // The path has no file suffix. When loading fails, sqlite3_load_extension also tries the
        // platform's shared-library suffix.
        const QByteArray path = (folder + QStringLiteral("/orbadil_sqlite")).toUtf8();
        QVERIFY2(sqlite3_load_extension(handle, path.constData(), nullptr, &error) == SQLITE_OK,
                 error);
        sqlite3_stmt* statement = nullptr;
        // One row checks all three additions on a connection with none of the Qt code: uppercasing
        // of accented letters, the CI_AI collation and the LIKE override.
        QCOMPARE(sqlite3_prepare_v2(
                     handle, "select upper('ação'), 'a' = 'Á' collate CI_AI, 'José' like 'JOS%'",
                     -1, &statement, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
        QCOMPARE(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
            "AÇÃO");
        // Both comparisons come back as integer 1 for true.
        QCOMPARE(sqlite3_column_int(statement, 1), 1);
        QCOMPARE(sqlite3_column_int(statement, 2), 1);
        sqlite3_finalize(statement);
    }
};

// Builds a main that creates a QCoreApplication with no GUI and runs every private slot of
// TestDialect.
QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
