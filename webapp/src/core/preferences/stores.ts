/** The page's one display-preferences store; created (and the theme applied) on first import. */
import { createDisplayPreferences } from "./display-preferences";

export const displayPreferences = createDisplayPreferences();
