/**
 * Interface translations. The catalogue is flat (dotted keys are whole keys, not
 * paths), one JSON file per language; French is the default and the fallback.
 */
import i18next, { type TOptions } from "i18next";
import { derived, writable, type Readable } from "svelte/store";
import en from "../../i18n/en.json";
import fr from "../../i18n/fr.json";

export const LANGUAGES = ["fr", "en"] as const;
export type Language = (typeof LANGUAGES)[number];
export const DEFAULT_LANGUAGE: Language = "fr";

export type TranslationParams = TOptions;

export function isLanguage(value: unknown): value is Language {
  return typeof value === "string" && (LANGUAGES as readonly string[]).includes(value);
}

const i18n = i18next.createInstance();
void i18n.init({
  resources: { en: { translation: en }, fr: { translation: fr } },
  lng: DEFAULT_LANGUAGE,
  fallbackLng: DEFAULT_LANGUAGE,
  // Keys such as "error.type.VALIDATION" or "error.User not found" are whole keys.
  keySeparator: false,
  nsSeparator: false,
  // Svelte escapes every text it inserts; escaping here too would show "&#39;" for apostrophes.
  interpolation: { escapeValue: false },
  initAsync: false,
});

const currentLanguage = writable<Language>(DEFAULT_LANGUAGE);

/** The interface language, for screens that show it. */
export const language: Readable<Language> = { subscribe: currentLanguage.subscribe };

/** The text of a key in the interface language, French when that language lacks it. */
export function translate(key: string, params?: TranslationParams): string {
  return i18n.t(key, params ?? {});
}

/** Whether the catalogue has the key in the interface language or the fallback. */
export function hasTranslation(key: string): boolean {
  return i18n.exists(key);
}

/** `$t("key")` in components: re-evaluated whenever the language changes. */
export const t: Readable<(key: string, params?: TranslationParams) => string> = derived(
  currentLanguage,
  () => translate,
);

export async function setLanguage(next: Language): Promise<void> {
  await i18n.changeLanguage(next);
  currentLanguage.set(next);
}
