/** Reading the expiry of a JWT access token without verifying it (the service does that). */

/** Tokens count as expired this long before their `exp`, so that none expires in flight. */
export const EXPIRY_MARGIN_MS = 30_000;

function decodeBase64Url(text: string): string {
  const base64 = text.replace(/-/g, "+").replace(/_/g, "/");
  const padded = base64 + "=".repeat((4 - (base64.length % 4)) % 4);
  const binary = atob(padded);
  const bytes = Uint8Array.from(binary, (char) => char.charCodeAt(0));
  return new TextDecoder().decode(bytes);
}

/** The token's `exp` in milliseconds since 1970, or null when it cannot be read. */
export function tokenExpiryMs(token: string): number | null {
  const payload = token.split(".")[1];
  if (!payload) return null;
  try {
    const claims: unknown = JSON.parse(decodeBase64Url(payload));
    if (typeof claims !== "object" || claims === null) return null;
    const exp = (claims as Record<string, unknown>)["exp"];
    return typeof exp === "number" && Number.isFinite(exp) ? exp * 1000 : null;
  } catch {
    return null;
  }
}

/** Missing, unreadable, or within the margin of its expiry. */
export function isTokenExpired(token: string | null, now: number = Date.now()): boolean {
  if (!token) return true;
  const expiry = tokenExpiryMs(token);
  return expiry === null || expiry - EXPIRY_MARGIN_MS < now;
}
