/** The path a signed-out user tried to open, kept for the tab's session until they sign in. */

export const REDIRECT_KEY = "redirectAfterLogin";

export function rememberRedirect(path: string): void {
  try {
    sessionStorage.setItem(REDIRECT_KEY, path);
  } catch {
    // Without session storage the user simply lands on the home screen.
  }
}

/** The remembered path, removed as it is read. */
export function takeRedirect(): string | null {
  try {
    const path = sessionStorage.getItem(REDIRECT_KEY);
    if (path !== null) sessionStorage.removeItem(REDIRECT_KEY);
    return path;
  } catch {
    return null;
  }
}
