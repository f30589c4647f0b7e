/*
 * Declares one ReferenceScreen subclass per reference table, each adding only a constructor, and
 * one function per table that returns its ListingConfig. Each of those functions is passed as the
 * template argument of Listing, giving a TfrmRel alias whose static document and preview call the
 * function again on every use. The screens build their own fields in their constructors through
 * the protected ReferenceScreen helpers.
 */
#pragma once

#include "reference/referencescreen.h"

// A forward declaration is enough, since the constructors only take a pointer.
class QWidget;

// The reference tables' screens and their listings.
namespace orbadil::reference {

class TfrmGrupoAnimais : public ReferenceScreen {
    Q_OBJECT

  public:
    // With the default null parent the screen can be created as a top-level window.
    explicit TfrmGrupoAnimais(QWidget* parent = nullptr);
};

class TfrmEspecieAnimal : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmEspecieAnimal(QWidget* parent = nullptr);
};

class TfrmRaca : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmRaca(QWidget* parent = nullptr);
};

class TfrmPelo : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmPelo(QWidget* parent = nullptr);
};

class TfrmPorteAnimal : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmPorteAnimal(QWidget* parent = nullptr);
};

class TfrmStatusAtendimento : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmStatusAtendimento(QWidget* parent = nullptr);
};

class TfrmUnidadeMedida : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmUnidadeMedida(QWidget* parent = nullptr);
};

class TfrmMedicamento : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmMedicamento(QWidget* parent = nullptr);
};

class TfrmProcedimento : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmProcedimento(QWidget* parent = nullptr);
};

class TfrmTipoOcorrencia : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmTipoOcorrencia(QWidget* parent = nullptr);
};

class TfrmReceituario_Texto_Peso : public ReferenceScreen {
    Q_OBJECT

  public:
    explicit TfrmReceituario_Texto_Peso(QWidget* parent = nullptr);
};

// These must stay plain functions with no arguments returning ListingConfig, because Listing takes
// a pointer to exactly that signature.
ListingConfig grupoAnimaisListing();
ListingConfig especieListing();
ListingConfig racaListing();
ListingConfig peloListing();
ListingConfig porteListing();
ListingConfig statusAtendimentoListing();
ListingConfig unidadeMedidaListing();
ListingConfig medicamentoListing();
ListingConfig procedimentoListing();
ListingConfig tipoOcorrenciaListing();
ListingConfig receituarioTextoPesoListing();

using TfrmRelGrupo_Animais = Listing<grupoAnimaisListing>;
using TfrmRelEspecie_Animal = Listing<especieListing>;
using TfrmRelRaca = Listing<racaListing>;
using TfrmRelPelo = Listing<peloListing>;
using TfrmRelPorte = Listing<porteListing>;
using TfrmRelStatusAtendimento = Listing<statusAtendimentoListing>;
using TfrmRelUnidadeMedida = Listing<unidadeMedidaListing>;
using TfrmRelMedicamento = Listing<medicamentoListing>;
using TfrmRelProcedimento = Listing<procedimentoListing>;
using TfrmRelTipoOcorrencia = Listing<tipoOcorrenciaListing>;
using TfrmRelReceituario_Texto_Peso = Listing<receituarioTextoPesoListing>;

}  // namespace orbadil::reference
