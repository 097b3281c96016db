#pragma once

#include "fondrel/UniChaine.h"

#include <exception>
#include <string>

namespace sdd::exceptions {

// Base of every exception of the program: a message for the alert's title, an
// explanation for its body, and an optional numeric code.
class Exception : public std::exception {
public:
    Exception() = default;
    explicit Exception(UniChaine message, UniChaine explication = UniChaine(), long code = 0);
    ~Exception() override = default;

    const UniChaine& DonneMessage() const { return monMessage; }
    const UniChaine& DonneExplication() const { return monExplication; }
    long DonneCode() const { return monCode; }

    // Message, then the explanation on its own line when there is one.
    UniChaine MessageComplet() const;

    const char* what() const noexcept override;

protected:
    UniChaine monMessage;
    UniChaine monExplication;
    long monCode = 0;

private:
    mutable std::string monWhat;
};

// An error raised by the program's own modules, shown to the user as an alert.
class ExceptionModuleQuillane : public Exception {
public:
    using Exception::Exception;
};

// A pointer that had to be set was null.
class PointeurInvalide : public Exception {
public:
    explicit PointeurInvalide(const char* ou = nullptr);
};

// Stored data (a state, a settings file, a message) could not be read back.
class ErreurDeserialisation : public Exception {
public:
    explicit ErreurDeserialisation(UniChaine explication = UniChaine());
};

// An index outside [inferieur, superieur].
class IndexHorsBorne : public Exception {
public:
    IndexHorsBorne(long index, long inferieur, long superieur);
    long DonneIndex() const { return monIndex; }
    long DonneInferieur() const { return monInferieur; }
    long DonneSuperieur() const { return monSuperieur; }

private:
    long monIndex, monInferieur, monSuperieur;
};

// Memory could not be had for an allocation, or its size would overflow.
class EchecAllocation : public Exception {
public:
    explicit EchecAllocation(std::size_t taille = 0);
};

// An input/output error on a file.
class ErreurFichier : public Exception {
public:
    ErreurFichier(UniChaine message, UniChaine chemin, int erreurSysteme = 0);
    const UniChaine& DonneChemin() const { return monChemin; }

private:
    UniChaine monChemin;
};

[[noreturn]] void LanceIndexHorsBorne(long index, long inferieur, long superieur);
[[noreturn]] void LanceEchecAllocation(std::size_t taille = 0);

// Throws PointeurInvalide when p is null; returns p otherwise.
template <class T> T* VerifiePointeur(T* p, const char* ou = nullptr) {
    if (!p)
        throw PointeurInvalide(ou);
    return p;
}

} // namespace sdd::exceptions
