/**
 * The one `BoltwiseSDK` of this page load, configured for this program.
 */
import { appVersion, serviceBaseUrl } from "../config";
import { isDesktopShell } from "../shell/bridge";
import { BoltwiseSDK } from "./sdk";
import { createSessionExpiryHandler, SIGN_IN_LOCATION } from "./session-expiry";
import { tokenStorage } from "./token-storage";
import { requireUpgrade } from "./upgrade-state";

export interface ClientSetup {
  /**
   * Signs the user out when the session has expired. The session layer passes its
   * own; without it the tokens are dropped and the sign-in screen is opened.
   */
  signOut?: () => Promise<void>;
  /** A transport stand-in for tests; the page's `fetch` otherwise. */
  fetch?: typeof fetch;
}

const NOT_INITIALISED = "SDK not initialized. Call initSDK() before using getSDK().";

let client: BoltwiseSDK | null = null;
let creating: Promise<BoltwiseSDK> | null = null;

function createClient(setup: ClientSetup): BoltwiseSDK {
  const signOut =
    setup.signOut ??
    (async () => {
      await sdk.auth.logout();
      window.location.replace(SIGN_IN_LOCATION);
    });
  const sdk: BoltwiseSDK = new BoltwiseSDK({
    baseUrl: serviceBaseUrl(),
    tokenStorage,
    appVersion: appVersion(),
    appPlatform: isDesktopShell() ? "desktop" : "web",
    onUpgradeRequired: requireUpgrade,
    onTokensRefreshed: () => {},
    onSessionExpired: createSessionExpiryHandler({ signOut }),
    onError: () => {},
    ...(setup.fetch ? { fetch: setup.fetch } : {}),
  });
  return sdk;
}

/** Creates the client on the first call; later and concurrent calls get the same one. */
export function initSDK(setup: ClientSetup = {}): Promise<BoltwiseSDK> {
  if (client) return Promise.resolve(client);
  creating ??= Promise.resolve()
    .then(() => createClient(setup))
    .then(
      (created) => {
        client = created;
        creating = null;
        return created;
      },
      (error: unknown) => {
        // Forget the failure so that the next call tries again.
        creating = null;
        throw error;
      },
    );
  return creating;
}

/** The client, waiting for a creation in progress. */
export async function getSDK(): Promise<BoltwiseSDK> {
  if (client) return client;
  if (creating) return creating;
  throw new Error(NOT_INITIALISED);
}
