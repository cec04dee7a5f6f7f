import { describe, expect, it } from "vitest";
import en from "../../i18n/en.json";
import fr from "../../i18n/fr.json";
import { ERROR_TYPES } from "../errors/boltwise-error";
import { hasTranslation, setLanguage, translate } from "./i18n";

const catalogues: [string, Record<string, string>][] = [
  ["en", en],
  ["fr", fr],
];

describe("translation catalogue", () => {
  it("has the same keys in English and French", () => {
    expect(Object.keys(en).sort()).toEqual(Object.keys(fr).sort());
  });

  it.each(catalogues)("%s is flat, sorted and without empty texts", (_, catalogue) => {
    const keys = Object.keys(catalogue);
    expect(keys).toEqual([...keys].sort());
    for (const [key, text] of Object.entries(catalogue)) {
      expect(typeof text, key).toBe("string");
      expect(text.trim(), key).not.toBe("");
    }
  });

  it("holds a title for every error type", () => {
    for (const type of [...ERROR_TYPES, "UNKNOWN"]) {
      expect(hasTranslation(`error.type.${type}`), type).toBe(true);
    }
  });

  it.each([
    ["error.type.VALIDATION", "Invalid data", "Données invalides"],
    [
      "error.type.UNKNOWN",
      "An unexpected error occurred.",
      "Une erreur inattendue s'est produite.",
    ],
    ["error.support.copy", "Copy code", "Copier le code"],
    [
      "error.ERR_INVALID_CREDENTIALS",
      "The username or password is incorrect.",
      "Le nom d'utilisateur ou le mot de passe est incorrect.",
    ],
    ["error.VALIDATION", "Invalid information", "Informations invalides"],
    ["error.User not found", "User not found.", "Utilisateur introuvable."],
  ])("%s reads the same in the running interface", async (key, english, french) => {
    await setLanguage("en");
    expect(translate(key)).toBe(english);
    await setLanguage("fr");
    expect(translate(key)).toBe(french);
  });

  it("shows an unknown key as it is", async () => {
    await setLanguage("en");
    expect(hasTranslation("error.no.such.key")).toBe(false);
    expect(translate("error.no.such.key")).toBe("error.no.such.key");
  });
});
