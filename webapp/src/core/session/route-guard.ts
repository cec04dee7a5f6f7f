/**
 * The route guard, run at start-up and when the page becomes visible again while
 * signed in: public paths open for everyone, a stored session is trusted, and a
 * signed-out user is sent to the sign-in screen with the path remembered.
 */
import { get } from "svelte/store";
import { isPublicPath } from "../router/route-match";
import { location, navigate } from "../router/navigation";
import { loadBrand } from "./brand";
import { rememberRedirect } from "./redirect-after-login";
import { checkAuthState, isAuthenticated } from "./session";

export async function runRouteGuard(): Promise<boolean> {
  try {
    const path = get(location).path;
    if (isPublicPath(path)) return true;
    if (get(isAuthenticated)) {
      void loadBrand();
      return true;
    }
    const [signedIn] = await Promise.all([checkAuthState(), loadBrand()]);
    if (signedIn) return true;
    if (!path.includes("/signin")) rememberRedirect(path);
    if (get(location).path !== "/signin") navigate("/signin");
    return false;
  } catch {
    return false;
  }
}
