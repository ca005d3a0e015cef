#pragma once

/*  The interface between an AAX host and the Vantorv3 AAX module, as this project defines it.

    The module exports seven C functions. A host starts the module, asks it to describe itself to
    a describer the host passes in (the effect, and one component per input/output stem pair it
    accepts), fetches the instance interface through ACFGetClassFactory, drives instances through
    that table of functions, and shuts the module down again when ACFCanUnloadNow says no
    instance is left.

    Plain C, so that a host needs nothing of the module but this header. Strings are UTF-8 and
    NUL-terminated. Every call that returns a VantorAaxResult gives VantorAax_ok on success.
*/

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/** The version of this interface. ACFGetSDKVersion reports it; a host refuses any other. */
enum { VantorAaxInterfaceVersion = 1 };

typedef int32_t VantorAaxResult;

enum VantorAaxResultCode
{
    VantorAax_ok               = 0,
    VantorAax_failed           = 1,  /* the call could not be carried out */
    VantorAax_badArgument      = 2,  /* a null pointer, an unknown ID, a size out of range */
    VantorAax_notStarted       = 3,  /* ACFStartup has not been called */
    VantorAax_busy             = 4,  /* instances are still alive */
    VantorAax_unknownComponent = 5,  /* no component was registered for this stem pair */
    VantorAax_notPrepared      = 6   /* process before prepare */
};

/** Channel formats ("stems") of a track, and with them of a component's input and output. */
enum VantorAaxStem
{
    VantorAaxStem_none = 0,
    VantorAaxStem_mono,
    VantorAaxStem_stereo,
    VantorAaxStem_lcr,
    VantorAaxStem_lcrs,
    VantorAaxStem_quad,
    VantorAaxStem_5_0,
    VantorAaxStem_5_1,
    VantorAaxStem_6_0,
    VantorAaxStem_6_1,
    VantorAaxStem_7_0_sdds,
    VantorAaxStem_7_1_sdds,
    VantorAaxStem_7_0,
    VantorAaxStem_7_1,
    VantorAaxStem_7_0_2,
    VantorAaxStem_7_1_2,
    VantorAaxStem_count
};

/** What the module registers about itself. */
typedef struct VantorAaxEffectDescription
{
    const char* effectId;          /* reverse-domain ID of the effect */
    const char* name;
    const char* manufacturer;
    const char* package;
    const char* version;           /* "major.minor.patch" */
    const char* category;
    uint32_t    manufacturerCode;  /* four characters, first in the highest byte */
    uint32_t    productCode;
} VantorAaxEffectDescription;

/** One input/output stem pair the effect runs in. */
typedef struct VantorAaxComponentDescription
{
    const char* componentId;
    int32_t     inputStem, outputStem;          /* VantorAaxStem values */
    int32_t     inputChannels, outputChannels;
} VantorAaxComponentDescription;

/** Filled in by the host and passed to the registration calls; the module calls it back.
    The pointers inside the descriptions are valid only during the callback.
*/
typedef struct VantorAaxDescriber
{
    void* context;
    VantorAaxResult (*describeEffect) (void* context, const VantorAaxEffectDescription* effect);
    VantorAaxResult (*addComponent)   (void* context, const VantorAaxComponentDescription* component);
    VantorAaxResult (*addClass)       (void* context, const char* classId);
} VantorAaxDescriber;

/** One automatable parameter of an instance. Values cross the interface normalised to 0..1.
    The strings stay valid for the life of the instance.
*/
typedef struct VantorAaxParameterInfo
{
    const char* id;
    const char* name;
    const char* label;      /* the unit, may be empty */
    int32_t     numSteps;   /* 0 for a continuous parameter, else the number of values */
    float       defaultValue;
    int32_t     isBypass;   /* 1 for the host's "Master Bypass" */
} VantorAaxParameterInfo;

typedef struct VantorAaxInstance VantorAaxInstance;

/** The instance interface, fetched with ACFGetClassFactory. All calls of one instance come from
    one thread at a time; process may run on another thread than the rest, but never at the same
    time as prepare, release, setChunk or destroy.
*/
typedef struct VantorAaxInstanceInterface
{
    uint32_t version;  /* VantorAaxInterfaceVersion */

    /** Creates an instance for a registered stem pair. */
    VantorAaxResult (*create)  (int32_t inputStem, int32_t outputStem, VantorAaxInstance** result);
    void            (*destroy) (VantorAaxInstance* instance);

    /** prepare may be called again (a new rate or block size); release undoes it. */
    VantorAaxResult (*prepare) (VantorAaxInstance* instance, double sampleRate, int32_t maximumBlockSize);
    void            (*release) (VantorAaxInstance* instance);

    /** The delay of the processed audio in samples, valid after prepare. */
    int32_t         (*getLatency) (VantorAaxInstance* instance);

    /** One channel pointer per input and per output channel of the component; inputs and
        outputs may be the same buffers. Any number of samples is accepted.
    */
    VantorAaxResult (*process) (VantorAaxInstance* instance, const float* const* inputs,
                                float* const* outputs, int32_t numSamples);

    int32_t         (*getParameterCount) (VantorAaxInstance* instance);
    VantorAaxResult (*getParameterInfo)  (VantorAaxInstance* instance, int32_t index, VantorAaxParameterInfo* info);
    VantorAaxResult (*getParameter)      (VantorAaxInstance* instance, const char* parameterId, float* normalisedValue);
    VantorAaxResult (*setParameter)      (VantorAaxInstance* instance, const char* parameterId, float normalisedValue);

    /** The parameter's display text for a value; textSize counts the terminating NUL. */
    VantorAaxResult (*getParameterText)  (VantorAaxInstance* instance, const char* parameterId, float normalisedValue,
                                          char* text, int32_t textSize);
    VantorAaxResult (*getValueForText)   (VantorAaxInstance* instance, const char* parameterId, const char* text,
                                          float* normalisedValue);

    /** The state chunk a host keeps in its session. The bytes stay valid until the next call on
        this instance.
    */
    VantorAaxResult (*getChunk) (VantorAaxInstance* instance, const void** data, int32_t* size);
    VantorAaxResult (*setChunk) (VantorAaxInstance* instance, const void* data, int32_t size);
} VantorAaxInstanceInterface;

/** The ID of the one class the module's factory makes. */
static const char* const VantorAaxInstanceClassId = "com.Nordhaven.Vantorv3.Instance";

/* The module's entry points. */
VantorAaxResult ACFStartup (void);
VantorAaxResult ACFShutdown (void);
VantorAaxResult ACFGetSDKVersion (uint64_t* version);
VantorAaxResult ACFRegisterPlugin (const VantorAaxDescriber* describer);
VantorAaxResult ACFRegisterComponent (const VantorAaxDescriber* describer);
VantorAaxResult ACFGetClassFactory (const char* classId, uint32_t interfaceVersion,
                                    const VantorAaxInstanceInterface** factory);
VantorAaxResult ACFCanUnloadNow (void);

#ifdef __cplusplus
}
#endif
