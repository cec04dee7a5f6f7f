/** The interface language: the translation tables and the stored display preference together. */
import { get } from "svelte/store";
import { DEFAULT_LANGUAGE, isLanguage, setLanguage, type Language } from "../i18n/i18n";
import { displayPreferences } from "./stores";

export function interfaceLanguage(preference: unknown): Language {
  return isLanguage(preference) ? preference : DEFAULT_LANGUAGE;
}

export async function switchLanguage(language: Language): Promise<void> {
  await setLanguage(language);
  displayPreferences.setLanguage(language);
}

/** The language of the start-up parameter `locale`; anything but "fr" or "en" is ignored. */
export async function applyLocaleParameter(locale: string | null): Promise<void> {
  const wanted = locale?.trim().toLowerCase().slice(0, 2);
  if (isLanguage(wanted)) await switchLanguage(wanted);
}

/** Puts the translation tables in the stored language, at start-up. */
export async function startInterfaceLanguage(): Promise<void> {
  await setLanguage(interfaceLanguage(get(displayPreferences).language));
}

/** The language button: English ↔ French. */
export function otherLanguage(current: Language): Language {
  return current === "en" ? "fr" : "en";
}
