/**
 * What happens when the session can no longer be kept alive: one sign-out a second
 * later, however many requests found out at the same time. The public invoice view
 * has no session to lose, so nothing happens there.
 */

export const SIGN_OUT_DELAY_MS = 1000;
export const SIGN_IN_LOCATION = "/#/signin";

export interface SessionExpiryDeps {
  signOut: () => Promise<void> | void;
  /** The page address's path and fragment. */
  currentPath?: () => string;
  /** Where to go when signing out itself fails. */
  replaceLocation?: (url: string) => void;
}

export function isPublicInvoiceView(path: string): boolean {
  return path.includes("/invoices/") && path.includes("/view");
}

export function createSessionExpiryHandler({
  signOut,
  currentPath = () => window.location.pathname + window.location.hash,
  replaceLocation = (url) => window.location.replace(url),
}: SessionExpiryDeps): () => void {
  let pending: ReturnType<typeof setTimeout> | undefined;

  return function onSessionExpired(): void {
    if (isPublicInvoiceView(currentPath())) return;
    clearTimeout(pending);
    pending = setTimeout(() => {
      pending = undefined;
      Promise.resolve()
        .then(signOut)
        .catch(() => replaceLocation(SIGN_IN_LOCATION));
    }, SIGN_OUT_DELAY_MS);
  };
}
