/**
 * Light or dark: the same rule as the entry page's boot script, which runs before
 * the first paint; this module takes over once the client runs.
 */

export const THEMES = ["light", "dark", "system"] as const;
export type Theme = (typeof THEMES)[number];

export const DARK_SCHEME_QUERY = "(prefers-color-scheme: dark)";
const THEME_COLOURS = { dark: "#080808", light: "#fcfcfc" } as const;

interface AndroidWrapper {
  setLightStatusBar?: (light: boolean) => void;
}

export function isTheme(value: unknown): value is Theme {
  return typeof value === "string" && (THEMES as readonly string[]).includes(value);
}

/** "system" follows the system's colour scheme; anything unknown reads as light. */
export function isDarkTheme(theme: string | undefined, systemPrefersDark: boolean): boolean {
  return theme === "system" ? systemPrefersDark : theme === "dark";
}

export function systemPrefersDark(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia(DARK_SCHEME_QUERY).matches;
}

export function applyTheme(theme: string | undefined, doc: Document = document): void {
  const dark = isDarkTheme(theme, systemPrefersDark());
  const scheme = dark ? "dark" : "light";
  const root = doc.documentElement;
  root.setAttribute("data-theme", scheme);
  root.style.colorScheme = scheme;
  root.classList.toggle("dark", dark);
  doc.querySelector('meta[name="theme-color"]')?.setAttribute("content", THEME_COLOURS[scheme]);
  const android = (window as unknown as { Android?: AndroidWrapper }).Android;
  if (typeof android?.setLightStatusBar === "function") android.setLightStatusBar(!dark);
}

/** The next theme of the theme button: light → dark → system → light. */
export function nextTheme(theme: string | undefined): Theme {
  if (theme === "light") return "dark";
  if (theme === "dark") return "system";
  return "light";
}

/** The theme button's label; French in both interface languages. */
export function themeLabel(theme: string | undefined): string {
  if (theme === "dark") return "Sombre";
  if (theme === "system") return "Système";
  return "Clair";
}
