/*
 * Maps menu command names to screen factories. ScreenRegistry keeps a hash from command to Screen:
 * add replaces any earlier entry for the same command, and find returns a pointer into the hash or
 * nullptr. registerProgramScreens fills it with three kinds of factory. make builds a widget from
 * its parent, selection also passes a fixed report tag, and listing shows a report preview itself,
 * returns nullptr and is paired with Screen::Self. Commands never registered here, such as mnuSair
 * and the &Janelas commands, make find return nullptr.
 */
#include "app/screens.h"

#include "admin/tfrmfrmsistema.h"
#include "admin/tfrmgrupo.h"
#include "admin/tfrmrel_perfil.h"
#include "admin/tfrmrelunidade.h"
#include "admin/tfrmrelusuario.h"
#include "admin/tfrmunidade.h"
#include "admin/tfrmusuario.h"
#include "app/tfrminformacaosistema.h"
#include "app/tfrmtracasenha.h"
#include "attendance/agendareports.h"
#include "attendance/tfrmagenda.h"
#include "attendance/tfrmagendanovoatendimento.h"
#include "attendance/tfrmatendimentoparticular.h"
#include "attendance/tfrmreceituariopadrao.h"
#include "attendance/tfrmregistroocorrencia.h"
#include "attendance/tfrmselrelagendamensal.h"
#include "attendance/tfrmselreldataunidade.h"
#include "reference/referencescreens.h"
#include "reference/tfrmtavrimoprincipal.h"
#include "registry/registryreports.h"
#include "registry/tfrmconsultaleishmaniose.h"
#include "registry/tfrmendereco_animal.h"
#include "registry/tfrmpropanimal.h"
#include "registry/tfrmrelanimaistransferidos.h"
#include "registry/tfrmselrelcarteirinha.h"
#include "registry/tfrmtransferir_animal.h"
#include "scheduling/tfrmmapadisponibilidade.h"
#include "scheduling/tfrmprofissional.h"
#include "scheduling/tfrmrelproficional.h"
#include "scheduling/tfrmselagendaprofissional.h"
#include "utilities/tfrmexportardados.h"
#include "utilities/tfrmexportatabelaagendamento.h"
#include "utilities/tfrmexportatabelas.h"
#include "utilities/tfrmpesquisaavancado.h"

namespace orbadil::app {

void ScreenRegistry::add(const QString& command, Screen screen) {
    screens_.insert(command, std::move(screen));
}

// The pointer refers to the value held in the registry, not a copy.
const Screen* ScreenRegistry::find(const QString& command) const {
    const auto it = screens_.constFind(command);
    return it == screens_.cend() ? nullptr : &it.value();
}

namespace {
// The default factory builds T with only the parent passed in.
template <typename T>
QWidget* make(QWidget* parent) {
    return new T(parent);
}

// A selection window whose tag chooses its report.
template <typename T, int Tag>
QWidget* selection(QWidget* parent) {
    return new T(Tag, parent);
}

// A listing opened from "&Relatórios": it shows its own preview.
template <void (*Preview)(QWidget*, bool), bool Modal>
QWidget* listing(QWidget* parent) {
    Preview(parent, Modal);
    return nullptr;
}
}  // namespace

void registerProgramScreens(ScreenRegistry& registry) {
    // Entries that pass only the factory take Screen's defaults for the remaining fields; these
    // two set them by position.
    registry.add(QStringLiteral("mnuTrocarSenha"),
                 {make<TfrmTracaSenha>, Screen::Child, true, false});
    registry.add(QStringLiteral("mnuInformacaoSistema"),
                 {make<TfrmInformacaoSistema>, Screen::Child, true, true});

    using namespace admin;
    registry.add(QStringLiteral("mnuUnidade"), {make<TfrmUnidade>});
    registry.add(QStringLiteral("mnuPerfil"), {make<TfrmGrupo>});
    registry.add(QStringLiteral("mnuUsuario"), {make<TfrmUsuario>});
    registry.add(QStringLiteral("mnuFormularios"), {make<TfrmFrmSistema>});
    // Only the unit listing passes Modal true; every other listing passes false.
    registry.add(QStringLiteral("mnuRelUnidade"),
                 {listing<TfrmRelUnidade::preview, true>, Screen::Self});
    registry.add(QStringLiteral("mnuRelPerfil"),
                 {listing<TfrmRel_Perfil::preview, false>, Screen::Self});
    registry.add(QStringLiteral("mnuRelUsuario"),
                 {listing<TfrmRelUsuario::preview, false>, Screen::Self});

    registry.add(QStringLiteral("mnuPropAnimal"), {make<registry::TfrmPropAnimal>});
    registry.add(QStringLiteral("mnuCarteirinha"), {make<registry::TfrmSelRelCarteirinha>});
    registry.add(QStringLiteral("mnuTransferirAnimal"), {make<registry::TfrmTransferir_Animal>});
    registry.add(QStringLiteral("mnuRelAnimaisTransferidos"),
                 {listing<registry::TfrmRelAnimaisTransferidos::preview, false>, Screen::Self});
    registry.add(QStringLiteral("mnuConsultaLeishmaniose"),
                 {make<registry::TfrmConsultaLeishmaniose>});
    registry.add(QStringLiteral("mnuAgenda"), {make<attendance::TfrmAgenda>});
    registry.add(QStringLiteral("mnuEnderecoAnimal"), {make<registry::TfrmEndereco_Animal>});
    registry.add(QStringLiteral("mnuAtendimentoParticular"),
                 {make<attendance::TfrmAtendimentoParticular>, Screen::Window, true});
    // This entry is registered under the name held in attendance::kAttendanceCommand rather than
    // under a literal.
    registry.add(QLatin1String(attendance::kAttendanceCommand),
                 {make<attendance::TfrmAgendaNovoAtendimento>});
    registry.add(QStringLiteral("mnuRegistroOcorrencia"),
                 {make<attendance::TfrmRegistroOcorrencia>});
    // Tags 38 and 39 equal the menu tags of their entries. 50 equals the caption number of
    // mnuAgendaDiaria, whose menu tag is 0.
    registry.add(QStringLiteral("mnuAgendaDiaria"),
                 {selection<attendance::TfrmSelRelDataUnidade, 50>});
    registry.add(QStringLiteral("mnuRelAnimaisConsolidado"),
                 {selection<attendance::TfrmSelRelDataUnidade, 38>});
    registry.add(QStringLiteral("mnuRelAnimaisMicrochipados"),
                 {selection<attendance::TfrmSelRelDataUnidade, 39>});
    registry.add(QStringLiteral("mnuRelProprietarioGeral"),
                 {listing<registry::TfrmRelProprietarioGeral::preview, false>, Screen::Self});
    registry.add(QStringLiteral("mnuRelAnimaisCompleto"),
                 {listing<registry::TfrmAnimaisCadastradoCompleto::preview, false>, Screen::Self});
    registry.add(QStringLiteral("mnuAgendaMensal"),
                 {selection<attendance::TfrmSelRelAgendaMensal, 51>});
    registry.add(QStringLiteral("mnuAgendaAnual"),
                 {listing<attendance::TfrmRelAgendaMensal::preview, false>, Screen::Self});
    registry.add(QStringLiteral("mnuReceituarioPadrao"), {make<attendance::TfrmReceituarioPadrao>});
    registry.add(QStringLiteral("mnuMapaDisponibilidade"),
                 {make<scheduling::TfrmMapaDisponibilidade>});
    registry.add(QStringLiteral("mnuProfissional"), {make<scheduling::TfrmProfissional>});
    registry.add(QStringLiteral("mnuRelProfissional"),
                 {listing<scheduling::TfrmRelProficional::preview, false>, Screen::Self});
    // openProfessionalAgenda serves directly as the factory, so its signature has to fit Screen's
    // factory member.
    registry.add(QStringLiteral("mnuAgendaProfissional"), {scheduling::openProfessionalAgenda});
    registry.add(QStringLiteral("mnuExtratorTabelas"), {make<utilities::TfrmExportaTabelas>});
    registry.add(QStringLiteral("mnuExportaAgendamento"),
                 {make<utilities::TfrmExportaTabelaAgendamento>, Screen::Child, true, false});
    registry.add(QStringLiteral("mnuExportacaoDados"), {make<utilities::TfrmExportarDados>});
    registry.add(QStringLiteral("mnuPesquisaAvancada"),
                 {make<utilities::TfrmPesquisaAvancado>, Screen::Window, true});

    using namespace reference;
    registry.add(QStringLiteral("mnuGrupoAnimais"), {make<TfrmGrupoAnimais>});
    registry.add(QStringLiteral("mnuEspecie"), {make<TfrmEspecieAnimal>});
    registry.add(QStringLiteral("mnuRaca"), {make<TfrmRaca>});
    registry.add(QStringLiteral("mnuPelo"), {make<TfrmPelo>});
    registry.add(QStringLiteral("mnuPorte"), {make<TfrmPorteAnimal>});
    registry.add(QStringLiteral("mnuStatusAtendimento"), {make<TfrmStatusAtendimento>});
    registry.add(QStringLiteral("mnuUnidadeMedida"), {make<TfrmUnidadeMedida>});
    registry.add(QStringLiteral("mnuMedicamento"), {make<TfrmMedicamento>});
    registry.add(QStringLiteral("mnuProcedimento"), {make<TfrmProcedimento>});
    registry.add(QStringLiteral("mnuTipoOcorrencia"), {make<TfrmTipoOcorrencia>});
    registry.add(QStringLiteral("mnuReceituarioTextoPeso"), {make<TfrmReceituario_Texto_Peso>});
    registry.add(QStringLiteral("mnuTabelasAuxiliares"),
                 {make<TfrmTavrimoPrincipal>, Screen::Child, true});
    // The reference listings all share one shape, so they are kept in a table and added in the
    // loop below.
    const std::pair<const char*, Screen> listings[] = {
        {"mnuRelGrupoAnimais", {listing<TfrmRelGrupo_Animais::preview, false>, Screen::Self}},
        {"mnuRelEspecie", {listing<TfrmRelEspecie_Animal::preview, false>, Screen::Self}},
        {"mnuRelRaca", {listing<TfrmRelRaca::preview, false>, Screen::Self}},
        {"mnuRelPelo", {listing<TfrmRelPelo::preview, false>, Screen::Self}},
        {"mnuRelPorte", {listing<TfrmRelPorte::preview, false>, Screen::Self}},
        {"mnuRelStatusAtendimento",
         {listing<TfrmRelStatusAtendimento::preview, false>, Screen::Self}},
        {"mnuRelUnidadeMedida", {listing<TfrmRelUnidadeMedida::preview, false>, Screen::Self}},
        {"mnuRelMedicamento", {listing<TfrmRelMedicamento::preview, false>, Screen::Self}},
    };
    // Each C string becomes the QString key through QLatin1String, and each Screen is copied into
    // the registry.
    for (const auto& [command, screen] : listings) registry.add(QLatin1String(command), screen);
}

}  // namespace orbadil::app
